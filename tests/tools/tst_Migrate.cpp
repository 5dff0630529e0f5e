// Moving a whole firm between the engines: SQLite to PostgreSQL and back keeps every table's
// figures, keys the database assigns go on after the copied ones, a target that already has
// tables is refused, rows that SQLite kept but the schema does not allow are named before
// anything is written, and a failed or killed migration leaves nothing a rerun would trip on.

#include "core/Errors.h"
#include "data/DatabaseCreator.h"
#include "Refusal.h"
#include "support/DbTest.h"
#include "tools/DatabaseCopy.h"
#include "tools/TLink.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

// A SQLite source beside an empty target of the test's engine (Database is left unconnected,
// so that nothing holds the target).
class MigrateTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Database.SetConnected(false);
        sourceFile = sourceDir.filePath("source.db");
        ConnectOrThrow(source, "Provider=QSQLITE;Data Source=" + sourceFile, true);
        CreateDatabase(source);
        source.Execute("insert into warehouse(Id,Name) values(1,'总仓')");
        source.Execute("insert into client(Id,Name) values(1,'甲公司'),(2,'乙公司')");
    }
    QStringList TargetTables() {
        TDatabase target;
        if (Engine() == TEngine::SQLite && !QFile::exists(TargetFile())) return {};
        ConnectOrThrow(target, ConnectionString());
        return ExistingTables(target);
    }
    QString TargetFile() const { return ConnectionString().section("Data Source=", 1); }

    QTemporaryDir sourceDir;
    QString sourceFile;
    TDatabase source;
};

} // namespace

INSTANTIATE_DB_TEST(MigrateTest);

TEST_P(MigrateTest, RowsThatDoNotFitTheirColumnsAreNamedAndNothingIsWritten) {
    // SQLite keeps what it is given: each of these is refused by the other engine or by the schema.
    source.Execute("insert into client(Id,Name) values(3,:n)", {DBParam("n", QString(51, u'长'))});
    source.Execute("insert into warehouse(Id,Name,[Note]) values(2,'门店',:n)", {DBParam("n", QStringLiteral("a") + QChar(0) + "b")});
    source.Execute("insert into warehouse(Id,Name) values(3,:n)", {DBParam("n", QString(20, u'仓'))}); // fits exactly
    source.Execute("insert into employee(Id,Name,[Note]) values(4,'王',:n)", {DBParam("n", QString(1 << 20, u'x'))}); // a memo
    source.Execute("insert into bizhong(Id,Name,Rate) values(9,'美元','about seven')");
    source.Execute("insert into ware(Id,Code,Name,CostId,InPrice) values(5000000000,'W1','扳手',0,1)");
    const QString refusal = Refusal([&] { MigrateDatabase(source, ConnectionString()); });
    for (const char* named : {"client Id=3: Name 有 51 个字符, 最多 50 个", "warehouse Id=2: Note 中有 NUL",
                              "bizhong Id=9: Rate 不是数值", "ware Id=5000000000: Id 超出整数的范围", "有 4 行"})
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(named))) << named << "\n" << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("warehouse Id=3")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("employee")) << refusal.toStdString();
    EXPECT_EQ(TargetTables(), QStringList());
}

TEST_P(MigrateTest, AFailedMigrationLeavesNothingBehindAndTheRerunGoesThrough) {
    // The last tables fail: the schema and the first tables were already written by then.
    source.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,:t,'a','b','')",
                   {DBParam("t", QString(500, u'x'))});
    EXPECT_FALSE(Refusal([&] { MigrateDatabase(source, ConnectionString()); }).isEmpty());
    EXPECT_EQ(TargetTables(), QStringList());
    if (Engine() == TEngine::SQLite) {
        EXPECT_FALSE(QFile::exists(TargetFile() + ".migrating"));
        // What a killed run leaves beside the target is written over.
        QFile stale(TargetFile() + ".migrating");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("half a database");
        QFile journal(TargetFile() + ".migrating-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(4096, 'j'));
    }
    source.Execute("update link set Title='mended'");
    const TTableChecksums sums = MigrateDatabase(source, ConnectionString());
    TDatabase target;
    ConnectOrThrow(target, ConnectionString());
    EXPECT_EQ(ChecksumDifference(sums, TableChecksums(target)), QString());
    EXPECT_EQ(ChecksumDifference(TableChecksums(source), TableChecksums(target)), QString());
    if (Engine() == TEngine::SQLite) EXPECT_FALSE(QFile::exists(TargetFile() + ".migrating"));
}

TEST_P(MigrateTest, AMigrationKilledHalfwayLeavesATargetTheRerunFills) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "the server's half is covered by the failed migration above";
    DemoOptions firm;
    firm.endDate = QDate(2013, 12, 31);
    FillDemoData(source, firm);
    source.SetConnected(false);
    const QString target = ConnectionString();
    QProcess cli;
    cli.start(TRADEBOOK_CLI_PATH, {"--db", "Provider=QSQLITE;Data Source=" + sourceFile, "migrate", "--to", target});
    ASSERT_TRUE(cli.waitForStarted());
    bool writing = false;
    for (int i = 0; i < 2000 && !writing && cli.state() == QProcess::Running; ++i) {
        writing = QFile::exists(TargetFile() + ".migrating-journal");
        if (!writing) QThread::msleep(5);
    }
    ASSERT_TRUE(writing) << "the migration ended before it could be killed";
    ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
    cli.waitForFinished();
    EXPECT_EQ(TargetTables(), QStringList());
    source.SetConnected(true);
    const TTableChecksums sums = MigrateDatabase(source, target);
    TDatabase filled;
    ConnectOrThrow(filled, target);
    EXPECT_EQ(ChecksumDifference(sums, TableChecksums(filled)), QString());
}

TEST(Migrate, TheDemonstrationFirmGoesToPostgreSQLAndBackWithEqualFigures) {
    QTemporaryDir dir;
    const QString server = FreshDatabase(TEngine::PostgreSQL, dir.path());
    if (server.isEmpty()) GTEST_SKIP() << "PostgreSQL is not configured (TRADEBOOK_TEST_PG)";
    TDatabase source, target, back;
    ConnectOrThrow(source, QStringLiteral("Provider=QSQLITE;Data Source=%1/source.db").arg(dir.path()), true);
    CreateDatabase(source);
    DemoOptions firm;
    firm.endDate = QDate(2013, 12, 31);
    FillDemoData(source, firm);
    source.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,'a','IEXPLORE.EXE','http://a.example','')");
    source.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,'b','IEXPLORE.EXE','http://b.example','')");

    const TTableChecksums there = MigrateDatabase(source, server);
    EXPECT_GT(there.size(), 40);
    ConnectOrThrow(target, server);
    const QString backFile = QStringLiteral("Provider=QSQLITE;Data Source=%1/back.db").arg(dir.path());
    const TTableChecksums again = MigrateDatabase(target, backFile);
    ConnectOrThrow(back, backFile);
    EXPECT_EQ(ChecksumDifference(there, again), QString());
    EXPECT_EQ(ChecksumDifference(TableChecksums(source), TableChecksums(back)), QString());

    // The server assigns the next link key after the copied ones.
    target.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,'c','IEXPLORE.EXE','http://c.example','')");
    QSqlQuery q = target.OpenQuery("select max(Id) from link");
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 3);

    // A second migration into the same database would mix two firms.
    EXPECT_THROW(MigrateDatabase(source, server), Exception);
    EXPECT_THROW(MigrateDatabase(source, backFile), Exception);
}
