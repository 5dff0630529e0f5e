// Moving a whole firm between the engines: SQLite to PostgreSQL and back keeps every table's
// figures, keys the database assigns go on after the copied ones, and a target that already
// has tables is refused.

#include "core/Errors.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"
#include "tools/DatabaseCopy.h"
#include "tools/TLink.h"

#include <QSqlQuery>
#include <QTemporaryDir>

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

    ConnectOrThrow(target, server);
    const TTableChecksums there = MigrateDatabase(source, target);
    EXPECT_GT(there.size(), 40);
    ConnectOrThrow(back, QStringLiteral("Provider=QSQLITE;Data Source=%1/back.db").arg(dir.path()), true);
    const TTableChecksums again = MigrateDatabase(target, back);
    EXPECT_EQ(ChecksumDifference(there, again), QString());
    EXPECT_EQ(ChecksumDifference(TableChecksums(source), TableChecksums(back)), QString());

    // The server assigns the next link key after the copied ones.
    target.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,'c','IEXPLORE.EXE','http://c.example','')");
    QSqlQuery q = target.OpenQuery("select max(Id) from link");
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 3);

    // A second migration into the same database would mix two firms.
    EXPECT_THROW(MigrateDatabase(source, target), Exception);
}
