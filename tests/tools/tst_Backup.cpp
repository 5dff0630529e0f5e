// Backup and restore on both engines: the round trip keeps every table's figures, a restore
// refuses while another workstation works and leaves the database alone when the backup is
// damaged, and the close routine's plans pick the right days.

#include "core/ConnectionString.h"
#include "core/Errors.h"
#include "data/DatabaseCreator.h"
#include "Refusal.h"
#include "support/SchemaTest.h"
#include "tools/PgClientTools.h"
#include "tools/TBackup.h"
#include "tools/TableChecksums.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sys/stat.h>

namespace {

// Returns the first column of the first row as an int, or -1 when the query yields no row, so a
// count of 0 stays distinguishable.
int Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// An ASSERT in a void helper records a fatal failure and returns from this helper only; the
// calling test goes on.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A missing or unreadable file reads as empty.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A SQLite database of some other program.
void WriteForeignDatabase(const QString& path) {
    // One table of its own with one row makes a valid SQLite file holding none of the program's
    // tables.
    TDatabase other;
    ConnectOrThrow(other, "Provider=QSQLITE;Data Source=" + path, true);
    other.Execute("create table notes (Id integer, Text varchar(20))");
    other.Execute("insert into notes values (1, 'keep me')");
}

// The connection string with other values for some keys.
QString WithValues(const QString& connection, const QList<ConnectionPart>& changes) {
    // Each change removes every part whose key matches regardless of case and appends the new one,
    // e.g. changing User ID in a string holding user id=a leaves User ID=b last.
    QList<ConnectionPart> parts = ParseConnectionString(connection);
    for (const ConnectionPart& change : changes) {
        parts.removeIf([&](const ConnectionPart& p) { return p.key.compare(change.key, Qt::CaseInsensitive) == 0; });
        parts.append(change);
    }
    return JoinConnectionString(parts);
}

// A login role of the test server made for one test, dropped with what was granted to it.
class PgRole {
public:
    // The name carries the purpose and the process id, and a role of that name is dropped first so
    // create role cannot collide.
    PgRole(const QString& purpose, const QString& options) : name(QStringLiteral("tb_%1_%2").arg(purpose).arg(QCoreApplication::applicationPid())) {
        Database.ExecCommand(QStringLiteral("drop role if exists %1").arg(name));
        Database.ExecCommand(QStringLiteral("create role %1 login %2").arg(name, options));
    }
    ~PgRole() {
        try {
            // drop owned by removes the role's grants so drop role can succeed; failures are
            // swallowed because a destructor must not throw.
            Database.ExecCommand(QStringLiteral("drop owned by %1").arg(name));
            Database.ExecCommand(QStringLiteral("drop role if exists %1").arg(name));
        } catch (const Exception&) {
        }
    }
    const QString name;
};

// Each BackupTest starts on a fresh schema with a few seeded rows, plus its own temporary folder
// for backup files.
class BackupTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        // A skipped test returns before seeding, since Database is not connected.
        if (IsSkipped()) return;
        Database.Execute("insert into wareclass(Id,Code,Name,SlfId,PrtId) values(1,'01','五金',1,0)");
        Database.Execute("insert into warehouse(Id,Name) values(1,'总仓')");
        Database.Execute("insert into client(Id,Name) values(1,'甲公司'),(2,'乙公司')");
        Database.Execute("insert into ware(Id,Code,Name,CostId,InPrice) values(1,'W1','扳手',0,12.5)");
        Database.Execute("insert into keyvalue(KeyId,[Value]) values(915,'2')");
        file = dir.filePath(QStringLiteral("copy.bak"));
    }
    // Connects Database as another login of the server (the test's own connection is its owner's).
    void ConnectAs(const QString& user, const QString& password = {}) {
        // Only the login and password change; host, port and database stay those of the test.
        ConnectOrThrow(Database, WithValues(ConnectionString(), {{.key = "User ID", .value = user}, {.key = "Password", .value = password}}));
    }
    // The test's unchanged connection string carries the owner's login.
    void ConnectAsOwner() { ConnectOrThrow(Database, ConnectionString()); }
    // Nothing but the files the test made: no temporary part of a backup left behind.
    QStringList PartFiles() const { return QDir(dir.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString file;
};

} // namespace

// Runs every BackupTest case once per engine, named SQLite and PostgreSQL.
INSTANTIATE_DB_TEST(BackupTest);

TEST_P(BackupTest, ABackupRestoresToTheSameChecksumsAfterTheDataChanged) {
    const TTableChecksums before = TableChecksums(Database);
    TBackup::BackupTo(file);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + ".part"));

    Database.Execute("delete from client where Id=2");
    Database.Execute("update ware set InPrice=99 where Id=1");
    Database.Execute("insert into warehouse(Id,Name) values(2,'门店')");
    // The edits must change some checksum, or the restore check below would prove nothing.
    ASSERT_FALSE(ChecksumDifference(before, TableChecksums(Database)).isEmpty());

    TBackup::RestoreFrom(file);
    EXPECT_EQ(ChecksumDifference(before, TableChecksums(Database)), QString());
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
    // The program goes on working on the restored data through its own connection.
    Database.Execute("insert into client(Id,Name) values(3,'丙公司')");
    EXPECT_EQ(Scalar("select count(*) from client"), 3);
}

// The second backup holds no clients, so a restore giving 0 shows it replaced the first one, which
// held two; the client added later is gone too.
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
        // The restore runs while second is open; it must be refused with the expected phrase, and
        // on PostgreSQL also name the second connection's login.
        const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("其他用户"))) << refusal.toStdString();
        if (Engine() == TEngine::PostgreSQL) {
            EXPECT_TRUE(refusal.contains(second->ConnectionValue("User ID"))) << refusal.toStdString();
        }
        // A count still 0 shows the refused restore changed nothing.
        EXPECT_EQ(Scalar("select count(*) from client"), 0);
        if (Engine() == TEngine::SQLite) second->RollbackTrans();
    }
    // The server lists a closed session until its process has ended.
    for (int i = 0; i < 100 && !TBackup::OtherUsers(Database).isEmpty(); ++i) QThread::msleep(50);
    // Before this, the loop waits up to 100 × 50 ms = 5 s for the server to stop listing the
    // closed session; the same restore then succeeds and brings back both clients.
    TBackup::RestoreFrom(file);
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
}

TEST_P(BackupTest, ADamagedOrForeignBackupIsRefusedBeforeTheDatabaseIsTouched) {
    TBackup::BackupTo(file);
    Database.Execute("delete from client where Id=1");
    const TTableChecksums before = TableChecksums(Database);
    QFile backup(file);
    ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
    // The size is read once, so the first case halves the original length, e.g. 10000 bytes become
    // 5000.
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
    // Each case reopens the file, damages it in place and closes it before RestoreFrom reads it;
    // the second case overwrites whatever the first left.
    backup.close();
    for (const Case& c : cases) {
        ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
        c.damage(backup);
        backup.close();
        const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("损坏"))) << c.what << ": " << refusal.toStdString();
        // Unchanged checksums show the refusal came before anything in the database was replaced.
        EXPECT_EQ(ChecksumDifference(before, TableChecksums(Database)), QString()) << c.what;
    }
    // A path that does not exist is refused with its own phrase.
    EXPECT_TRUE(Refusal([&] { TBackup::RestoreFrom(dir.filePath("missing.bak")); }).contains(QStringLiteral("不存在")));
}

TEST_P(BackupTest, ABackupWithoutTheProgramsTablesIsRefused) {
    // A sound backup of some other database: SQLite file or PostgreSQL dump of an empty schema.
    Database.Execute("drop table dbversion");
    // The backup is taken without dbversion; the table is recreated with version 1 afterwards, and
    // the refused restore must leave that version alone.
    TBackup::BackupTo(file);
    Database.Execute("create table dbversion (Version integer)");
    Database.Execute("insert into dbversion (Version) values (1)");
    EXPECT_TRUE(Refusal([&] { TBackup::RestoreFrom(file); }).contains(QStringLiteral("不是本系统的备份文件")));
    EXPECT_EQ(SchemaVersion(Database), 1);
}

TEST_P(BackupTest, TheAutomaticBackupFollowsThePlanAndNamesTheFileAfterTheDay) {
    TBackupSettings{.TypeId = 2, .BackDir = dir.path()}.Save();
    // The saved folder comes back with a trailing separator.
    EXPECT_EQ(TBackupSettings::Load().BackDir, dir.path() + QDir::separator());
    const QDate monday(2013, 9, 2), tuesday(2013, 9, 3);
    // A day the plan is not due gives false and writes no file; a due day writes bak followed by
    // the day as digits.
    EXPECT_FALSE(TBackup::AutoBackup(tuesday));
    EXPECT_FALSE(QFile::exists(dir.filePath("bak20130903.bak")));
    EXPECT_TRUE(TBackup::AutoBackup(monday));
    EXPECT_TRUE(QFile::exists(dir.filePath("bak20130902.bak")));

    // A folder that cannot be written is reported, never thrown at the closing program.
    TBackupSettings{.TypeId = 1, .BackDir = dir.filePath("no/such/folder")}.Save();
    // Plan 1 is due on that day in the BackupPlan cases, so a backup is attempted into a folder
    // that does not exist; exactly one box must report it, and AutoBackup returns false.
    messages.boxes.clear();
    EXPECT_FALSE(TBackup::AutoBackup(tuesday));
    EXPECT_EQ(messages.boxes.size(), 1);
}

// Uses no database fixture: dueness and file naming depend only on the arguments.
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
    // The folder and name are joined without a doubled separator, whether or not the folder ends
    // in one, and the folder's own separator style is kept.
    EXPECT_EQ(TBackup::AutoBackupFile(QStringLiteral("/data"), QDate(2013, 9, 2)), QStringLiteral("/data/bak20130902.bak"));
    EXPECT_EQ(TBackup::AutoBackupFile(QStringLiteral("D:\\data\\"), QDate(2013, 9, 2)),
              QStringLiteral("D:\\data\\bak20130902.bak"));
}

TEST_P(BackupTest, ABackupGoesOnlyToANewPathOrOverAnEarlierBackupNeverThroughALink) {
    TBackup::BackupTo(dir.filePath("earlier.bak"));
    const QString text = dir.filePath("notes.txt");
    WriteFile(text, "a letter the user wrote\n");
    WriteForeignDatabase(dir.filePath("other.db"));
    // A named pipe exists but is not a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(text, dir.filePath("link-to-text")));
    ASSERT_TRUE(QFile::link(dir.filePath("earlier.bak"), dir.filePath("link-to-backup")));
    // A dangling link points at nothing; it must still be refused as a link, not followed to
    // create a file.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // An empty file may be written over, like a new path.
    WriteFile(dir.filePath("empty.bak"), {});
    struct Case {
        QString target;
        const char* refusal; // empty: written
    };
    QList<Case> cases{
        {dir.filePath("new.bak"), ""},
        {dir.filePath("earlier.bak"), ""},
        {dir.filePath("empty.bak"), ""},
        {text, "不是本系统的备份"},
        {dir.filePath("other.db"), "不是本系统的备份"},
        {dir.filePath("pipe"), "不是普通文件"},
        {dir.filePath("folder"), "不是普通文件"},
        {dir.filePath("link-to-text"), "符号链接"},
        {dir.filePath("link-to-backup"), "符号链接"},
        {dir.filePath("dangling"), "符号链接"},
        {dir.filePath("no/such/folder/x.bak"), "备份目录不存在"},
        {"", "没有指定备份文件"},
        {"  ", "没有指定备份文件"},
    };
    // On SQLite the live database file is a target too and must be refused.
    if (Engine() == TEngine::SQLite) cases.append({Database.ConnectionValue("Data Source"), "数据库文件本身"});
    for (const Case& c : cases) {
        const QFileInfo before(c.target);
        // Content is kept only for regular files that are not links, to check that refused targets
        // stay byte for byte.
        const QByteArray content = before.isFile() && !before.isSymLink() ? ReadFile(c.target) : QByteArray();
        const QString refusal = Refusal([&] { TBackup::BackupTo(c.target); });
        const std::string what = c.target.toStdString() + ": " + refusal.toStdString();
        if (QByteArray(c.refusal).isEmpty()) {
            EXPECT_EQ(refusal, QString()) << what;
            EXPECT_GT(QFileInfo(c.target).size(), 0) << what;
            continue;
        }
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << what;
        if (!c.target.trimmed().isEmpty()) {
            // A refusal names the target, either by file name or by folder path.
            EXPECT_TRUE(refusal.contains(QFileInfo(c.target).fileName()) || refusal.contains(QFileInfo(c.target).path())) << what;
        }
        // A refused link must still be a link afterwards.
        if (before.isSymLink()) {
            EXPECT_TRUE(QFileInfo(c.target).isSymLink()) << what;
        }
        if (!content.isEmpty()) {
            EXPECT_EQ(ReadFile(c.target), content) << what;
        }
    }
    EXPECT_EQ(ReadFile(text), "a letter the user wrote\n");
    EXPECT_TRUE(QFileInfo(dir.filePath("pipe")).exists() && !QFileInfo(dir.filePath("pipe")).isFile());
    EXPECT_EQ(PartFiles(), QStringList());
    // The earlier backup written over is a sound one.
    TBackup::RestoreFrom(dir.filePath("earlier.bak"));
}

TEST_P(BackupTest, ARestoreReplacesOnlyADatabaseOfOursOrAnEmptyOne) {
    TBackup::BackupTo(file);
    const QString own = ConnectionString();
    if (Engine() == TEngine::SQLite) {
        // A database of another program, and a text file, where the user pointed the restore.
        struct Case {
            QString path;
            std::function<void(const QString&)> make;
            bool replaced;
        };
        const QList<Case> cases{
            {dir.filePath("other.db"), WriteForeignDatabase, false},
            {dir.filePath("notes.txt"), [](const QString& p) { WriteFile(p, QByteArray("Name,Qty\n").repeated(300)); }, false},
            {dir.filePath("empty.db"), [](const QString& p) { WriteFile(p, {}); }, true},
            {dir.filePath("new.db"), [](const QString&) {}, true},
        };
        for (const Case& c : cases) {
            c.make(c.path);
            const QByteArray before = ReadFile(c.path);
            // Database is pointed at each candidate file, and the restore runs against it.
            ConnectOrThrow(Database, "Provider=QSQLITE;Data Source=" + c.path, true);
            const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
            if (c.replaced) {
                EXPECT_EQ(refusal, QString()) << c.path.toStdString();
                EXPECT_EQ(Scalar("select count(*) from client"), 2) << c.path.toStdString();
            } else {
                EXPECT_TRUE(refusal.contains(QStringLiteral("不是本系统的数据库")) && refusal.contains(c.path))
                    << c.path.toStdString() << ": " << refusal.toStdString();
                // Database is disconnected before the file is read back to check it kept its
                // bytes.
                Database.SetConnected(false);
                EXPECT_EQ(ReadFile(c.path), before) << c.path.toStdString();
            }
        }
    } else {
        // On PostgreSQL the schema is emptied and given a foreign table. The restore must refuse
        // and keep the notes row; once the table is dropped, the empty schema takes the restore.
        Database.ExecCommand("drop schema public cascade");
        Database.ExecCommand("create schema public");
        Database.Execute("create table notes (Id integer, Text varchar(20))");
        Database.Execute("insert into notes values (1, 'keep me')");
        const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("不是本系统的数据库"))) << refusal.toStdString();
        EXPECT_EQ(Scalar("select count(*) from notes"), 1);
        Database.ExecCommand("drop table notes");
        TBackup::RestoreFrom(file);
        EXPECT_EQ(Scalar("select count(*) from client"), 2);
    }
    // Reconnects to the test's own database, whatever the cases left Database connected to.
    ConnectOrThrow(Database, own);
}

TEST_P(BackupTest, RestoringTheDatabaseFileOntoItselfIsRefusedAtOnce) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "a server database has no file of its own here";
    const QString self = Database.ConnectionValue("Data Source");
    QElapsedTimer clock;
    clock.start();
    const QString refusal = Refusal([&] { TBackup::RestoreFrom(self); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("它自己")) && refusal.contains(self)) << refusal.toStdString();
    // The 5000 ms bound is what the test takes "at once" to mean.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
}

TEST_P(BackupTest, ARestoreIsRefusedWhileAnotherLoginIsOnTheDatabaseAndNamesIt) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "a SQLite file has no logins";
    TBackup::BackupTo(file);
    Database.Execute("delete from client");
    // Neither login may see what the other's session does, only that it is there.
    PgRole clerk("clerk", ""), other("other", "");
    Database.ExecCommand(QStringLiteral("grant usage on schema public to %1").arg(clerk.name));
    Database.ExecCommand(QStringLiteral("grant select on all tables in schema public to %1").arg(clerk.name));
    // Database now runs as clerk, which may read the tables but does not own them, while second
    // holds a session as other.
    ConnectAs(clerk.name);
    {
        TDatabase second;
        // second lives only for the restore attempt; leaving the block closes it.
        ConnectOrThrow(second, WithValues(ConnectionString(), {{.key = "User ID", .value = other.name}}));
        const QString refusal = Refusal([&] { TBackup::RestoreFrom(file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("其他用户")) && refusal.contains(other.name)) << refusal.toStdString();
        EXPECT_EQ(Scalar("select count(*) from client"), 0);
    }
    // Returns to the owner login for TearDown.
    ConnectAsOwner();
}

// The client programs get the login as it is, in their environment: a fake program folder
// notes what each was given and runs the real one.
TEST_P(BackupTest, APasswordOfAnyCharactersReachesTheClientProgramsAndNoMessage) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "a SQLite file has no password";
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const QString tool : {"pg_dump", "pg_restore"}) {
        const QString real = PgToolPath(tool);
        ASSERT_FALSE(real.isEmpty()) << tool.toStdString();
        // Each wrapper writes PGPASSWORD to <tool>.password, appends every argument on its own
        // line to <tool>.args, then execs the real tool from PgToolPath.
        WriteFile(bin + "/" + tool, QStringLiteral("#!/bin/sh\nprintf '%s' \"$PGPASSWORD\" > \"$0.password\"\n"
                                                   "printf '%s\\n' \"$@\" >> \"$0.args\"\nexec '%1' \"$@\"\n")
                                        .arg(real)
                                        .toUtf8());
        // Owner-only permissions including execute, so the script can run.
        QFile(bin + "/" + tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Makes the program use the wrapper folder; it is unset at the end.
    qputenv("TRADEBOOK_PG_BIN", QFile::encodeName(bin));
    PgRole login("pw", "superuser");
    // The passwords hold separators, quotes, leading and trailing spaces, a backslash, shell,
    // option and format syntax, and non-ASCII text.
    const QStringList passwords{"a;b", "b\"c'd", " lead and trail ", "x=y;Port=1", "back\\slash", "密码;\"'",
                                "$(touch /tmp/tb-pw)", "--host=evil", "'; drop role postgres; --", "%s%n{}"};
    for (const QString& password : passwords) {
        ConnectAsOwner();
        QSqlQuery alter = Database.OpenQuery("select format('alter role %I password %L', :r::text, :p::text)",
                                             {DBParam("r", login.name), DBParam("p", password)});
        ASSERT_TRUE(alter.next());
        Database.ExecCommand(alter.value(0).toString());
        ConnectAs(login.name, password);
        for (const QString tool : {"pg_dump", "pg_restore"}) {
            // The records are removed before each backup so only this run's are read.
            QFile::remove(bin + "/" + tool + ".password");
            QFile::remove(bin + "/" + tool + ".args");
        }
        const QString refusal = Refusal([&] { TBackup::BackupTo(file); });
        EXPECT_EQ(refusal, QString()) << password.toStdString();
        for (const QString tool : {"pg_dump", "pg_restore"}) {
            // BackupTo runs pg_restore as well as pg_dump; both must get the password whole in
            // their environment and never among their arguments.
            EXPECT_EQ(QString::fromUtf8(ReadFile(bin + "/" + tool + ".password")), password) << tool.toStdString();
            EXPECT_FALSE(QString::fromUtf8(ReadFile(bin + "/" + tool + ".args")).contains(password)) << tool.toStdString();
        }
    }
    // The nastiest one restores too, and a failing program's message does not show it.
    TBackup::RestoreFrom(file);
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
    // The first 2000 bytes of a good backup make a damaged one; the failing restore's message must
    // not carry the last password.
    WriteFile(dir.filePath("cut.bak"), ReadFile(file).left(2000));
    const QString refusal = Refusal([&] { TBackup::RestoreFrom(dir.filePath("cut.bak")); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("损坏"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(passwords.last())) << refusal.toStdString();
    // Unset so later tests use the real client programs.
    qunsetenv("TRADEBOOK_PG_BIN");
    ConnectAsOwner();
}

TEST_P(BackupTest, ScratchDatabasesOfRunsNoLongerAliveAreDroppedByTheNextRun) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "SQLite checks a backup without a scratch database";
    const QString database = Database.ConnectionValue("Initial Catalog");
    std::unique_ptr<TDatabase> second = SecondConnection();
    QSqlQuery q = second->OpenQuery("select pg_backend_pid()");
    q.next();
    // No server process has a number that large; the second connection is alive.
    const QString abandoned = database + "_check_2147483000", alive = database + "_check_" + q.value(0).toString();
    // Both scratch names follow database_check_<pid>; one uses the live backend pid of second.
    for (const QString& name : {abandoned, alive}) Database.ExecCommand("create database " + PgQuotedName(name));
    const auto exists = [&](const QString& name) {
        QSqlQuery e = Database.OpenQuery("select count(*) from pg_database where datname=:n", {DBParam("n", name)});
        return e.next() && e.value(0).toInt() == 1;
    };
    // After BackupTo, the database with a dead pid must be gone and the one with the live pid
    // kept.
    TBackup::BackupTo(file);
    EXPECT_FALSE(exists(abandoned));
    EXPECT_TRUE(exists(alive));
    second.reset();
    // Once second has closed, its pid no longer runs, so DropAbandoned drops and reports exactly
    // the formerly live name.
    EXPECT_EQ(PgScratchDatabase::DropAbandoned(Database), QStringList{alive});
}

// A backup killed while its client program runs takes the program with it.
TEST_P(BackupTest, AClientProgramEndsWithTheRunThatStartedIt) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "SQLite backs up without a client program";
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // A pg_dump that never ends and says who it is.
    WriteFile(bin + "/pg_dump", QStringLiteral("#!/bin/sh\necho $$ > '%1/dump.pid'\nexec sleep 60\n").arg(dir.path()).toUtf8());
    QFile(bin + "/pg_dump").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRADEBOOK_PG_BIN", bin);
    cli.setProcessEnvironment(env);
    // The command-line program runs the backup as a separate process that the test can kill.
    cli.start(TRADEBOOK_CLI_PATH, {"--db", ConnectionString(), "backup", file});
    ASSERT_TRUE(cli.waitForStarted());
    QString pid;
    // Polls up to 600 × 50 ms = 30 s for the fake pg_dump to write its pid.
    for (int i = 0; i < 600 && pid.isEmpty(); ++i) {
        QThread::msleep(50);
        pid = QString::fromUtf8(ReadFile(dir.filePath("dump.pid"))).trimmed();
    }
    ASSERT_FALSE(pid.isEmpty()) << cli.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
    // After SIGKILL of the command-line program, the loop waits up to 100 × 50 ms = 5 s for the
    // pg_dump pid to vanish; signal 0 only tests whether the process exists.
    cli.waitForFinished();
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::kill(pid.toInt(), 0) != 0;
        if (!gone) QThread::msleep(50);
    }
    EXPECT_TRUE(gone) << "pg_dump " << pid.toStdString() << " outlived its parent";
    // A surviving sleeper is killed so it does not outlast the test.
    if (!gone) ::kill(pid.toInt(), SIGKILL);
}

TEST_P(BackupTest, ALoginThatMayNotCreateDatabasesGetsTheChecksThatNeedNone) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "SQLite checks a backup without a scratch database";
    // nocreatedb keeps this login from making a scratch database, so the backup can run only the
    // checks that need none.
    PgRole reader("reader", "nocreatedb");
    Database.ExecCommand(QStringLiteral("grant usage on schema public to %1").arg(reader.name));
    Database.ExecCommand(QStringLiteral("grant select on all tables in schema public to %1").arg(reader.name));
    Database.ExecCommand(QStringLiteral("grant select on all sequences in schema public to %1").arg(reader.name));
    ConnectAs(reader.name);
    QString unchecked;
    // BackupTo returns the text of the checks it could not make, which must contain both expected
    // phrases.
    const QString refusal = Refusal([&] { unchecked = TBackup::BackupTo(file); });
    EXPECT_EQ(refusal, QString());
    EXPECT_TRUE(unchecked.contains(QStringLiteral("无权创建数据库")) && unchecked.contains(QStringLiteral("行数")))
        << unchecked.toStdString();
    // The owner restores the backup, showing the partly checked backup is still whole.
    ConnectAsOwner();
    Database.Execute("delete from client");
    TBackup::RestoreFrom(file);
    EXPECT_EQ(Scalar("select count(*) from client"), 2);
}
