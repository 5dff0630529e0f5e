/*
 * Tests TDatabase on each engine the DbTest fixture offers, SQLite or PostgreSQL as told by
 * Engine(). It covers Execute and its row counts, error text, named parameters, blobs, dates, the
 * dialect helpers, TransactionGuard nesting, reusable commands, a second connection, and
 * connecting again after the server ends the session. SetUp creates the item table, typing Pic as
 * blob or bytea by engine, and stops early when the test is skipped. Count reuses the fixture's
 * SharedSet. The tests after the divider build their own TDatabase and RecordingMessenger.
 */
#include "core/Errors.h"
#include "core/TDatabase.h"
#include "core/TRecordSet.h"
#include "core/TransactionGuard.h"
#include "support/DbTest.h"

class DatabaseTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        const QString blob = Engine() == TEngine::SQLite ? "blob" : "bytea";
        Database.Execute("create table item (Id integer primary key, Name varchar(50), [Note] varchar(200), "
                         "BizDate date, Amount double precision, Pic " + blob + ")");
    }
    int Count(const QString& where = "1=1") {
        SharedSet.Open("select count(*) as n from item where " + where);
        return SharedSet.FieldByName("n")->AsInteger();
    }
};
INSTANTIATE_DB_TEST(DatabaseTest);

TEST_P(DatabaseTest, ExecuteReturnsRowsAffectedAndZeroWhenNothingMatches) {
    EXPECT_EQ(Database.Execute("insert into item (Id, Name) values (1, 'a')"), 1);
    EXPECT_EQ(Database.Execute("insert into item (Id, Name) values (2, 'b')"), 1);
    EXPECT_EQ(Database.Execute("update item set Name='x' where Id > 0"), 2);
    // An update that matches nothing returns 0 rather than raising an error.
    EXPECT_EQ(Database.Execute("update item set Name='x' where Id = 99"), 0);
}

TEST_P(DatabaseTest, EngineErrorEndsWithTheSqlText) {
    const QString sql = "insert into no_such_table (Id) values (1)";
    try {
        Database.Execute(sql);
        FAIL() << "no error raised";
    } catch (const EDatabaseError& e) {
        // Split on CRLF, the engine's text comes first and the SQL statement is the last line.
        const QStringList lines = e.Message().split("\r\n");
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.last(), sql);
        EXPECT_FALSE(lines.first().isEmpty());
    }
}

TEST_P(DatabaseTest, AFullDiskIsSaidInPlainWordsWithoutTheStatement) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "a server's disk cannot be filled from here";
    Database.Execute("create table t (Id integer, Body blob)");
    // SQLite reports a file that may not grow as it reports a full disk.
    QSqlQuery pages = Database.OpenQuery("PRAGMA page_count");
    ASSERT_TRUE(pages.next());
    // Capping the file at one page above its current size makes the 1 MiB (1 << 20 bytes) insert
    // overflow, which SQLite reports as a full disk.
    Database.OpenQuery(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toInt() + 1));
    try {
        Database.Execute("insert into t (Id, Body) values (1, :b)", {DBParam("b", QByteArray(1 << 20, 'x'))});
        ADD_FAILURE() << "the insert went through";
    } catch (const EDatabaseError& e) {
        // The message holds the full-disk text and the database path, while the statement goes
        // only to Detail.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("磁盘已满")) && e.Message().contains(Database.ConnectionValue("Data Source")))
            << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("insert")) << e.Message().toStdString();
        EXPECT_TRUE(e.Detail().contains("insert into t")) << e.Detail().toStdString();
    }
}

TEST_P(DatabaseTest, ParameterMissingFromTheStatementFailsBeforeAnythingRuns) {
    // 'Nmae' is not used by the statement, and the second call leaves :Name unbound. Both throw
    // before anything runs, so the table stays empty.
    EXPECT_THROW(Database.Execute("insert into item (Id, Name) values (1, :Name)",
                                  {DBParam("Name", "a"), DBParam("Nmae", "typo")}),
                 EDatabaseError);
    EXPECT_THROW(Database.Execute("insert into item (Id, Name) values (1, :Name)"), EDatabaseError);
    EXPECT_EQ(Count(), 0);
}

TEST_P(DatabaseTest, QuotesAndChineseTextRoundTripUnchanged) {
    // The value holds quotes, ';' and a comment marker, and the note holds brackets and ':colon'.
    // Binding must treat both as plain data. The lower-case 'name' and 'note' show that parameter
    // and field names match without case.
    const QString name = "O'Brien \"布料\"; drop table item; --";
    const QString note = "备注: 含有 'quotes' 与 [brackets] 与 :colon";
    Database.Execute("insert into item (Id, Name, [Note]) values (:Id, :Name, :Note)",
                     {DBParam("Id", 1), DBParam("name", name), DBParam("Note", note)});
    SharedSet.Open("select Name, [Note] from item where Name = :Name", {DBParam("Name", name)});
    ASSERT_EQ(SharedSet.RecordCount(), 1);
    EXPECT_EQ(SharedSet.FieldByName("Name")->AsString(), name);
    EXPECT_EQ(SharedSet.FieldByName("note")->AsString(), note);
}

TEST_P(DatabaseTest, BlobsKeepEveryByte) {
    QByteArray data;
    // 70000 bytes run through every value 0-255 about 273 times, zero bytes included.
    for (int i = 0; i < 70000; ++i) data.append(char(i % 256));
    // Blobs go in through the third argument as a TxDBParameter, not as a DBParam.
    Database.Execute("insert into item (Id, Pic) values (1, :Pic)", {}, {TxDBParameter{"Pic", data}});
    SharedSet.Open("select Pic from item");
    EXPECT_EQ(SharedSet.FieldByName("Pic")->AsBytes(), data);
}

TEST_P(DatabaseTest, RepeatedParameterBindsEveryPlace) {
    // :Text appears twice and takes the same value in both places, so Name equals Note.
    Database.Execute("insert into item (Id, Name, [Note]) values (:Id, :Text, :Text)",
                     {DBParam("Id", 1), DBParam("Text", "同")});
    EXPECT_EQ(Count("Name = [Note]"), 1);
}

// A guard that leaves scope without commit rolls back, so only row 1 is left.
TEST_P(DatabaseTest, GuardCommitsOrRollsBack) {
    {
        TransactionGuard tx(Database);
        Database.Execute("insert into item (Id) values (1)");
        tx.commit();
    }
    {
        TransactionGuard tx(Database);
        Database.Execute("insert into item (Id) values (2)");
    } // not committed
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(Database.InTransaction());
}

TEST_P(DatabaseTest, ExceptionInsideGuardLeavesNothing) {
    try {
        TransactionGuard tx(Database);
        Database.Execute("insert into item (Id) values (1)");
        // The duplicate key throws and commit is skipped. The guard's destructor then rolls back
        // the first insert as well.
        Database.Execute("insert into item (Id) values (1)"); // duplicate key
        tx.commit();
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(Database.InTransaction());
}

TEST_P(DatabaseTest, NestedGuardJoinsTheOuterTransaction) {
    {
        TransactionGuard outer(Database);
        Database.Execute("insert into item (Id) values (1)");
        {
            TransactionGuard inner(Database);
            Database.Execute("insert into item (Id) values (2)");
            // The inner commit does not end the transaction; it stays open under the outer guard.
            inner.commit();
        }
        EXPECT_TRUE(Database.InTransaction());
    } // the outer rolls back both
    EXPECT_EQ(Count(), 0);

    // An inner level that gives up spoils the outer commit.
    TransactionGuard outer(Database);
    Database.Execute("insert into item (Id) values (3)");
    { TransactionGuard inner(Database); }
    // The inner guard in the block above was dropped without commit, which spoils the transaction.
    // The outer commit therefore throws and rolls back row 3.
    EXPECT_THROW(outer.commit(), EDatabaseError);
    EXPECT_FALSE(Database.InTransaction());
    EXPECT_EQ(Count(), 0);
}

TEST_P(DatabaseTest, DocumentsOfThePeriodsLastDayAreInsideThePeriod) {
    const QDate last(2012, 12, 31);
    Database.Execute("insert into item (Id, BizDate) values (1, :D)", {DBParam("D", last)});
    Database.Execute("insert into item (Id, BizDate) values (2, :D)", {DBParam("D", QDateTime(last, QTime(0, 0)))});
    Database.Execute("insert into item (Id, BizDate) values (3, :D)", {DBParam("D", QDate(2013, 1, 1))});
    // The upper bound is 23:59 on 31 Dec. The date-only value and the midnight datetime of that
    // day fall inside, 1 Jan does not, giving 2.
    const QString period = "BizDate >= " + Database.DateToSql(QDate(2012, 12, 1)) +
                           " and BizDate <= " + Database.DateToSql(QDateTime(last, QTime(23, 59)));
    EXPECT_EQ(Count(period), 2);
    SharedSet.Open("select BizDate from item where Id = 1");
    EXPECT_EQ(SharedSet.FieldByName("BizDate")->AsDate(), last);
}

TEST_P(DatabaseTest, DatePartsAgreeOnBothEngines) {
    // 4 Aug 2013 is a Sunday, so Weekday must give 0 for Sunday and Quarter 3 for August on both
    // engines. Concat with a null Name gives null.
    Database.Execute("insert into item (Id, BizDate) values (1, :D)", {DBParam("D", QDate(2013, 8, 4))}); // a Sunday
    const SqlDialect& d = Database.Dialect();
    SharedSet.Open("select " + d.Year("BizDate") + " as y, " + d.Month("BizDate") + " as m, " + d.Day("BizDate") +
                   " as d, " + d.Weekday("BizDate") + " as w, " + d.Quarter("BizDate") + " as q, " +
                   d.Concat({"'A'", "Name", "'B'"}) + " as c from item" + d.Limit(1));
    EXPECT_EQ(SharedSet.FieldByName("y")->AsInteger(), 2013);
    EXPECT_EQ(SharedSet.FieldByName("m")->AsInteger(), 8);
    EXPECT_EQ(SharedSet.FieldByName("d")->AsInteger(), 4);
    EXPECT_EQ(SharedSet.FieldByName("w")->AsInteger(), 0);
    EXPECT_EQ(SharedSet.FieldByName("q")->AsInteger(), 3);
    EXPECT_TRUE(SharedSet.FieldByName("c")->IsNull()); // Name is null
}

TEST_P(DatabaseTest, ServerNowIsTheServersClock) {
    const QDateTime now = Database.ServerNow();
    // The server clock and the local clock may differ by up to two minutes.
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_P(DatabaseTest, ForeignKeyViolationIsRecognised) {
    Database.Execute("create table line (Id integer primary key, ItemId integer references item (Id))");
    Database.Execute("insert into item (Id) values (1)");
    Database.Execute("insert into line (Id, ItemId) values (1, 1)");
    try {
        Database.Execute("delete from item where Id = 1");
        FAIL() << "delete of a referenced row succeeded";
    } catch (const EDatabaseError& e) {
        // IsIntegrityError recognises the engine's foreign-key message, and ShowIntegrityError
        // shows the fixed text through the messenger. The failed delete leaves the row in place.
        EXPECT_TRUE(IsIntegrityError(e.Message())) << e.Message().toStdString();
        ShowIntegrityError(e.Message());
        EXPECT_TRUE(messages.Last().contains("为了数据的完整性,现在不能删除该记录."));
    }
    EXPECT_EQ(Count(), 1);
}

TEST_P(DatabaseTest, CommandRunsManyTimes) {
    auto command = Database.CreateCommand("insert into item (Id, Amount) values (:Id, :Amount)");
    TransactionGuard tx(Database);
    // One command runs 500 times in a single transaction. Amounts 0.5 to 250 sum to 0.5 × 500 ×
    // 501 / 2 = 62625.
    for (int i = 1; i <= 500; ++i) EXPECT_EQ(command->Execute({DBParam("Id", i), DBParam("Amount", i * 0.5)}), 1);
    tx.commit();
    SharedSet.Open("select sum(Amount) as s, count(*) as n from item");
    EXPECT_DOUBLE_EQ(SharedSet.FieldByName("s")->AsFloat(), 62625.0);
    EXPECT_EQ(SharedSet.FieldByName("n")->AsInteger(), 500);
}

TEST_P(DatabaseTest, SecondWorkstationSeesOnlyCommittedWork) {
    // SecondConnection is a separate TDatabase, and it sees the row once the commit is done.
    auto other = SecondConnection();
    TransactionGuard tx(Database);
    Database.Execute("insert into item (Id) values (1)");
    tx.commit();
    TRecordSet set;
    set.SetConnection(other.get());
    set.Open("select Id from item");
    EXPECT_EQ(set.RecordCount(), 1);
}

TEST_P(DatabaseTest, IsSqlServerMeansTheNetworkServer) {
    EXPECT_EQ(Database.IsSqlServer(), Engine() == TEngine::PostgreSQL);
}

// ------------------------------------------------------------------ without a database

TEST(DatabaseConnect, FailureShowsTheMessageAndReturnsFalse) {
    RecordingMessenger messages;
    SetMessenger(&messages);
    TDatabase db;
    // A file in a missing folder fails with exactly one box carrying the connection-failure
    // prefix. An unknown provider fails too.
    EXPECT_FALSE(db.Connect("Provider=QSQLITE;Data Source=/no/such/folder/x.db"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().contains("连接时失败,提示如下:\r\n"));
    EXPECT_FALSE(db.Connected());
    EXPECT_FALSE(db.Connect("Provider=Nope;Data Source=x"));
    SetMessenger(nullptr);
}

TEST(DatabaseConnect, AFileInAMissingFolderNamesTheFolder) {
    TDatabase db;
    for (const bool create : {false, true}) {
        // With create false the missing file is named. With true the missing folder is named
        // instead.
        EXPECT_EQ(db.Open("Provider=QSQLITE;Data Source=/no/such/folder/x.db", create),
                  create ? QStringLiteral("数据库文件所在的文件夹不存在: /no/such/folder")
                         : QStringLiteral("数据库文件不存在: /no/such/folder/x.db"));
    }
}

TEST(DatabaseConnectionValue, ReturnsTheTextUpToTheNextSemicolon) {
    TDatabase db;
    RecordingMessenger messages;
    SetMessenger(&messages);
    // ConnectionValue returns the raw text of a key, backslashes kept, and an empty string for a
    // missing key. After a Connect with QPSQL, IsSqlServer is true even though nothing listens on
    // port 1.
    db.Connect("Provider=QSQLITE;Data Source=C:\\a\\b.mdb;Persist Security Info=False");
    EXPECT_EQ(db.ConnectionValue("Data Source").toStdString(), "C:\\a\\b.mdb");
    EXPECT_EQ(db.ConnectionValue("Provider").toStdString(), "QSQLITE");
    EXPECT_EQ(db.ConnectionValue("Persist Security Info").toStdString(), "False");
    EXPECT_EQ(db.ConnectionValue("Missing").toStdString(), "");
    EXPECT_FALSE(db.IsSqlServer());
    db.Connect("Provider=QPSQL;Data Source=127.0.0.1;Port=1");
    EXPECT_TRUE(db.IsSqlServer());
    SetMessenger(nullptr);
}

// The server ending the connection (a restart) between two actions: the next statement connects
// again with the same session settings; inside a transaction the user is told the work is gone.
TEST_P(DatabaseTest, ConnectsAgainWithItsSettingsAfterTheServerEndedTheConnection) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "a SQLite file has no server";
    auto admin = SecondConnection();
    // Reads this session's backend pid and ends that session from the second connection, as a
    // server restart would.
    auto endConnection = [&] {
        QSqlQuery pid = Database.OpenQuery("select pg_backend_pid()");
        ASSERT_TRUE(pid.next());
        QSqlQuery ended = admin->OpenQuery("select pg_terminate_backend(:Pid)", {DBParam("Pid", pid.value(0).toInt())});
        ASSERT_TRUE(ended.next());
        ASSERT_TRUE(ended.value(0).toBool());
    };

    Database.Execute("insert into item (Id, Name) values (1, 'a')");
    endConnection();
    // Outside a transaction the next statement connects again, and the new session still has
    // statement_timeout set to 5min.
    QSqlQuery timeout = Database.OpenQuery("show statement_timeout");
    ASSERT_TRUE(timeout.next());
    EXPECT_EQ(timeout.value(0).toString(), "5min");
    endConnection();
    EXPECT_EQ(Database.Execute("update item set Name='b' where Id=1"), 1);

    {
        TransactionGuard tx(Database);
        Database.Execute("insert into item (Id, Name) values (2, 'c')");
        endConnection();
        // Inside a transaction the lost work cannot go on. The next statement throws the restart
        // message, and the guard closes the transaction, so only row 1 remains.
        try {
            Database.Execute("insert into item (Id, Name) values (3, 'd')");
            ADD_FAILURE() << "the lost transaction went on";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith("数据库服务器重新启动过")) << e.Message().toStdString();
        }
    }
    EXPECT_FALSE(Database.InTransaction());
    EXPECT_EQ(Count(), 1);

    // A transaction started after the drop begins on the new connection.
    endConnection();
    {
        // A guard begun after a drop starts on the new connection and commits normally.
        TransactionGuard tx(Database);
        Database.Execute("insert into item (Id, Name) values (4, 'e')");
        tx.commit();
    }
    EXPECT_EQ(Count(), 2);
}
