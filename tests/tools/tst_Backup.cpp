// Backup and restore on both engines: the round trip keeps every table's figures, a restore
// refuses while another workstation works and leaves the database alone when the backup is
// damaged, and the close routine's plans pick the right days.

#include "data/DatabaseCreator.h"
#include "support/SchemaTest.h"
#include "tools/TBackup.h"
#include "tools/TableChecksums.h"

#include "core/Errors.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

namespace {

int Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// The message of the exception the call throws; empty when it throws none.
template <class F> QString Refusal(F call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

class BackupTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        if (IsSkipped()) return;
        Database.Execute("insert into wareclass(Id,Code,Name,SlfId,PrtId) values(1,'01','五金',1,0)");
        Database.Execute("insert into warehouse(Id,Name) values(1,'总仓')");
        Database.Execute("insert into client(Id,Name) values(1,'甲公司'),(2,'乙公司')");
        Database.Execute("insert into ware(Id,Code,Name,CostId,InPrice) values(1,'W1','扳手',0,12.5)");
        Database.Execute("insert into keyvalue(KeyId,[Value]) values(915,'2')");
        file = dir.filePath(QStringLiteral("copy.bak"));
    }
    QTemporaryDir dir;
    QString file;
};

} // namespace

INSTANTIATE_DB_TEST(BackupTest);

TEST_P(BackupTest, ABackupRestoresToTheSameChecksumsAfterTheDataChanged) {
    const TTableChecksums before = TableChecksums(Database);
    TBackup::BackupTo(file);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + ".part"));

    Database.Execute("delete from client where Id=2");
    Database.Execute("update ware set InPrice=99 where Id=1");
    Database.Execute("insert into warehouse(Id,Name) values(2,'门店')");
    ASSERT_FALSE(ChecksumDifference(before, TableChecksums(Database)).isEmpty());

    TBackup::RestoreFrom(file);
    EXPECT_EQ(ChecksumDifference(before, TableChecksums(Database)), QString());
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
    // The program goes on working on the restored data through its own connection.
    Database.Execute("insert into client(Id,Name) values(3,'丙公司')");
    EXPECT_EQ(Scalar("select count(*) from client"), 3);
}

TEST_P(BackupTest, ASecondBackupToTheSameFileReplacesIt) {
    TBackup::BackupTo(file);
    Database.Execute("delete from client");
    TBackup::BackupTo(file);
    Database.Execute("insert into client(Id,Name) values(7,'丁公司')");
    TBackup::RestoreFrom(file);
    EXPECT_EQ(Scalar("select count(*) from client"), 0);
}

TEST_P(BackupTest, ARestoreIsRefusedWhileASecondWorkstationIsConnectedAndSaysWho) {
    TBackup::BackupTo(file);
    Database.Execute("delete from client");
    {
        std::unique_ptr<TDatabase> second = SecondConnection();
        // A SQLite workstation is seen by the lock it holds while it works.
        if (Engine() == TEngine::SQLite) second->BeginTrans();
        const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("其他用户"))) << refusal.toStdString();
        if (Engine() == TEngine::PostgreSQL) {
            EXPECT_TRUE(refusal.contains(second->ConnectionValue("User ID"))) << refusal.toStdString();
        }
        EXPECT_EQ(Scalar("select count(*) from client"), 0);
        if (Engine() == TEngine::SQLite) second->RollbackTrans();
    }
    // The server lists a closed session until its process has ended.
    for (int i = 0; i < 100 && !TBackup::OtherUsers(Database).isEmpty(); ++i) QThread::msleep(50);
    TBackup::RestoreFrom(file);
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
}

TEST_P(BackupTest, ADamagedOrForeignBackupIsRefusedBeforeTheDatabaseIsTouched) {
    TBackup::BackupTo(file);
    Database.Execute("delete from client where Id=1");
    const TTableChecksums before = TableChecksums(Database);
    QFile backup(file);
    ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
    const qint64 size = backup.size();
    struct Case {
        const char* what;
        std::function<void(QFile&)> damage;
    };
    const QList<Case> cases{
        {"cut in half", [size](QFile& f) { f.resize(size / 2); }},
        {"not a backup at all",
         [](QFile& f) {
             f.resize(0);
             f.write(QByteArray("这不是备份文件\n").repeated(500));
         }},
    };
    backup.close();
    for (const Case& c : cases) {
        ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
        c.damage(backup);
        backup.close();
        const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("损坏"))) << c.what << ": " << refusal.toStdString();
        EXPECT_EQ(ChecksumDifference(before, TableChecksums(Database)), QString()) << c.what;
    }
    EXPECT_TRUE(Refusal([&] { TBackup::RestoreFrom(dir.filePath("missing.bak")); }).contains(QStringLiteral("不存在")));
}

TEST_P(BackupTest, ABackupWithoutTheProgramsTablesIsRefused) {
    // A sound backup of some other database: SQLite file or PostgreSQL dump of an empty schema.
    Database.Execute("drop table dbversion");
    TBackup::BackupTo(file);
    Database.Execute("create table dbversion (Version integer)");
    Database.Execute("insert into dbversion (Version) values (1)");
    EXPECT_TRUE(Refusal([&] { TBackup::RestoreFrom(file); }).contains(QStringLiteral("不是本系统的备份文件")));
    EXPECT_EQ(SchemaVersion(Database), 1);
}

TEST_P(BackupTest, TheAutomaticBackupFollowsThePlanAndNamesTheFileAfterTheDay) {
    TBackupSettings{.TypeId = 2, .BackDir = dir.path()}.Save();
    EXPECT_EQ(TBackupSettings::Load().BackDir, dir.path() + QDir::separator());
    const QDate monday(2013, 9, 2), tuesday(2013, 9, 3);
    EXPECT_FALSE(TBackup::AutoBackup(tuesday));
    EXPECT_FALSE(QFile::exists(dir.filePath("bak20130903.bak")));
    EXPECT_TRUE(TBackup::AutoBackup(monday));
    EXPECT_TRUE(QFile::exists(dir.filePath("bak20130902.bak")));

    // A folder that cannot be written is reported, never thrown at the closing program.
    TBackupSettings{.TypeId = 1, .BackDir = dir.filePath("no/such/folder")}.Save();
    messages.boxes.clear();
    EXPECT_FALSE(TBackup::AutoBackup(tuesday));
    EXPECT_EQ(messages.boxes.size(), 1);
}

TEST(BackupPlan, EachPlanBacksUpOnItsDays) {
    struct Case {
        int plan;
        QDate day;
        bool due;
    };
    const QList<Case> cases{{0, QDate(2013, 9, 2), false}, {1, QDate(2013, 9, 3), true},
                            {2, QDate(2013, 9, 2), true},  {2, QDate(2013, 9, 3), false},
                            {3, QDate(2013, 9, 1), true},  {3, QDate(2013, 9, 2), false}};
    for (const Case& c : cases) EXPECT_EQ(TBackup::PlanDueOn(c.plan, c.day), c.due) << c.plan << " " << c.day.toString().toStdString();
    EXPECT_EQ(TBackup::AutoBackupFile(QStringLiteral("/data"), QDate(2013, 9, 2)), QStringLiteral("/data/bak20130902.bak"));
    EXPECT_EQ(TBackup::AutoBackupFile(QStringLiteral("D:\\data\\"), QDate(2013, 9, 2)),
              QStringLiteral("D:\\data\\bak20130902.bak"));
}
