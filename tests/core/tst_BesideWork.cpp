/*
 * Tests TBesideWork, which runs a callback on another thread against its own TDatabase opened on
 * the same database as the one passed in. Wait returns true when the callback finished, rethrows
 * an EDatabaseError raised inside it, and returns false without running it when the second
 * connection cannot be opened. Possible is false inside an open transaction and after the
 * connection is closed.
 */
#include "core/Errors.h"
#include "core/TBesideWork.h"
#include "core/TNativeQuery.h"
#include "support/DbTest.h"

#include <thread>

class BesideWorkTest : public DbTest {};
INSTANTIATE_DB_TEST(BesideWorkTest);

TEST_P(BesideWorkTest, WorksOnItsOwnConnectionToTheSameDatabaseAndHandsBackItsError) {
    Database.Execute("create table t (Id integer primary key)");
    Database.Execute("insert into t values (1), (2), (3)");
    ASSERT_TRUE(TBesideWork::Possible(Database));
    int count = 0;
    std::thread::id worker;
    // The callback records its thread id and checks that the TDatabase it receives is a different
    // object from Database.
    TBesideWork counting(Database, [&](TDatabase& db) {
        worker = std::this_thread::get_id();
        EXPECT_NE(&db, &Database);
        TNativeQuery q(db, "select count(*) from t");
        if (q.Next()) count = q.Int(0);
    });
    // The count and thread id are read only after Wait, because Wait is what blocks until the
    // callback has returned.
    EXPECT_TRUE(counting.Wait());
    EXPECT_EQ(count, 3);
    EXPECT_NE(worker, std::this_thread::get_id());

    TBesideWork failing(Database, [](TDatabase& db) { TNativeQuery(db, "select Id from no_such_table"); });
    EXPECT_THROW(failing.Wait(), EDatabaseError);
    // The program's own connection is untouched.
    TNativeQuery q(Database, "select count(*) from t");
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Int(0), 3);
}

TEST_P(BesideWorkTest, NotInsideATransactionWhoseWritesASecondConnectionCannotSee) {
    Database.BeginTrans();
    EXPECT_FALSE(TBesideWork::Possible(Database));
    Database.RollbackTrans();
    EXPECT_TRUE(TBesideWork::Possible(Database));
    Database.SetConnected(false);
    EXPECT_FALSE(TBesideWork::Possible(Database));
}

TEST_P(BesideWorkTest, AConnectionThatCannotBeOpenedRunsNothingAndSaysSo) {
    TDatabase gone;
    // A SQLite path in a folder that does not exist, or a server on local port 1, so the open
    // fails on either engine.
    gone.Open(Engine() == TEngine::SQLite ? QStringLiteral("Provider=QSQLITE;Data Source=/nonexistent/x.db")
                                          : QStringLiteral("Provider=QPSQL;Data Source=127.0.0.1;Port=1"));
    bool ran = false;
    TBesideWork work(gone, [&](TDatabase&) { ran = true; });
    EXPECT_FALSE(work.Wait());
    EXPECT_FALSE(ran);
    // Failure reaches the caller only through Wait's result; the worker thread records no message
    // box.
    EXPECT_TRUE(messages.Texts().isEmpty()); // no message box from a thread
}
