#include "TBackup.h"

#include "TableChecksums.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/NativeHandle.h"
#include "core/TDatabase.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVersionNumber>
#include <algorithm>
#include <sqlite3.h>

namespace {

// What TDatabase gives every SQLite connection; the check for other users lowers it briefly.
constexpr int SqliteBusyTimeoutMs = 30000;

QString SqliteConnection(const QString& file) { return QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(file); }

// A temporary file beside the target, so that the final rename stays on one file system.
QString PartFile(const QString& file) { return file + QStringLiteral(".part"); }

void ReplaceFile(const QString& part, const QString& file) {
    QFile::remove(file);
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        throw Exception(QStringLiteral("备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在."));
    }
}

void RequireNoTransaction() {
    if (Database.InTransaction()) throw Exception(QStringLiteral("还有未完成的事务, 请先保存或取消后再备份或恢复."));
}

// ---- PostgreSQL through its client programs ----

struct PgTarget {
    QString host, port, database, user, password;
};

PgTarget PgOf(const TDatabase& db) {
    return {.host = db.ConnectionValue(QStringLiteral("Data Source")),
            .port = db.ConnectionValue(QStringLiteral("Port")),
            .database = db.ConnectionValue(QStringLiteral("Initial Catalog")),
            .user = db.ConnectionValue(QStringLiteral("User ID")),
            .password = db.ConnectionValue(QStringLiteral("Password"))};
}

QString PgConnection(const PgTarget& t, const QString& database) {
    return QStringLiteral("Provider=QPSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5")
        .arg(t.host, t.port, database, t.user, t.password);
}

QString QuotedName(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString PgTool(const QString& name) {
    const QString configured = qEnvironmentVariable("TRADEBOOK_PG_BIN");
    if (!configured.isEmpty()) {
        const QString path = QDir(configured).filePath(name);
        if (QFileInfo(path).isExecutable()) return path;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty()) return onPath;
    // Debian keeps each version's programs in a folder of its own; the newest reads older servers.
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString& v : versions) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
        if (QFileInfo(path).isExecutable()) return path;
    }
    throw Exception(QStringLiteral("找不到 PostgreSQL 的 %1 程序, 请安装 postgresql-client 或在 TRADEBOOK_PG_BIN 中指明其目录.")
                        .arg(name));
}

// Runs the program with its arguments as they are (no shell); the password travels in the
// environment, never on the command line.
void RunPgTool(const QString& tool, QStringList args, const PgTarget& t, const QString& database) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), t.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("30"));
    process.setProcessEnvironment(env);
    args << QStringLiteral("--host=%1").arg(t.host) << QStringLiteral("--username=%1").arg(t.user)
         << QStringLiteral("--dbname=%1").arg(database);
    if (!t.port.isEmpty()) args << QStringLiteral("--port=%1").arg(t.port);
    process.start(PgTool(tool), args);
    if (!process.waitForStarted()) throw Exception(QStringLiteral("%1 无法启动: %2").arg(tool, process.errorString()));
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Exception(QStringLiteral("%1 失败: %2").arg(tool, QString::fromUtf8(process.readAllStandardError()).trimmed()));
}

struct TCheckedCopy {
    TTableChecksums sums;
    int schemaVersion = 0;
};

// Restores the archive into a scratch database beside the connected one and reads its figures;
// the scratch database is dropped again whatever happens.
TCheckedCopy RestoreIntoScratch(const QString& archive) {
    const PgTarget target = PgOf(Database);
    const QString scratch = QStringLiteral("%1_check_%2").arg(target.database).arg(QCoreApplication::applicationPid());
    Database.ExecCommand(QStringLiteral("drop database if exists %1").arg(QuotedName(scratch)));
    Database.ExecCommand(QStringLiteral("create database %1").arg(QuotedName(scratch)));
    TCheckedCopy copy;
    try {
        RunPgTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                   archive},
                  target, scratch);
        TDatabase check;
        ConnectOrThrow(check, PgConnection(target, scratch));
        copy.schemaVersion = SchemaVersion(check);
        copy.sums = TableChecksums(check);
    } catch (...) {
        Database.ExecCommand(QStringLiteral("drop database if exists %1").arg(QuotedName(scratch)));
        throw;
    }
    Database.ExecCommand(QStringLiteral("drop database if exists %1").arg(QuotedName(scratch)));
    return copy;
}

void PgBackupTo(const QString& part) {
    const PgTarget target = PgOf(Database);
    TTableChecksums source;
    // The dump and the checksums read the same snapshot, so a workstation saving meanwhile
    // cannot make them differ.
    Database.BeginTrans();
    try {
        Database.ExecCommand(QStringLiteral("set transaction isolation level repeatable read"));
        QSqlQuery snapshot = Database.OpenQuery(QStringLiteral("select pg_export_snapshot()"));
        snapshot.next();
        RunPgTool(QStringLiteral("pg_dump"),
                  {QStringLiteral("--format=custom"), QStringLiteral("--snapshot=%1").arg(snapshot.value(0).toString()),
                   QStringLiteral("--file=%1").arg(part)},
                  target, target.database);
        source = TableChecksums(Database);
    } catch (...) {
        Database.RollbackTrans();
        throw;
    }
    Database.RollbackTrans();
    const QString difference = ChecksumDifference(source, RestoreIntoScratch(part).sums);
    if (!difference.isEmpty()) throw Exception(QStringLiteral("备份校验失败, 备份与数据库不一致: ") + difference);
}

// ---- SQLite through its backup API ----

// Copies every page of one open database into another in one step.
void CopyPages(sqlite3* to, sqlite3* from) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw Exception(QString::fromUtf8(sqlite3_errmsg(to)));
    const int step = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step == SQLITE_BUSY || step == SQLITE_LOCKED)
        throw Exception(QStringLiteral("数据文件正被其他程序使用, 请稍后再试."));
    if (step != SQLITE_DONE) throw Exception(QString::fromUtf8(sqlite3_errstr(step)));
}

// Opens a SQLite backup and checks it is whole; gives its figures.
TCheckedCopy CheckSqliteFile(TDatabase& file, const QString& path) {
    TCheckedCopy copy;
    try {
        ConnectOrThrow(file, SqliteConnection(path));
        QSqlQuery check = file.OpenQuery(QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        while (check.next())
            if (check.value(0).toString() != QLatin1String("ok")) problems << check.value(0).toString();
        if (!problems.isEmpty()) throw Exception(problems.mid(0, 3).join(QStringLiteral("; ")));
        copy.schemaVersion = SchemaVersion(file);
        copy.sums = TableChecksums(file);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("备份文件已损坏: ") + e.Message());
    }
    return copy;
}

void SqliteBackupTo(const QString& part) {
    QFile::remove(part);
    TTableChecksums source;
    // A read transaction: the copy and its checksums see one state, and no workstation commits
    // in between. (The backup API refuses a source in a write transaction.)
    sqlite3* from = SqliteHandle(Database);
    if (sqlite3_exec(from, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(from)));
    try {
        sqlite3* to = nullptr;
        const int opened = sqlite3_open_v2(part.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        try {
            if (opened != SQLITE_OK) throw Exception(QString::fromUtf8(sqlite3_errmsg(to)));
            // A new temporary file needs no rollback journal: an interrupted copy is thrown away.
            sqlite3_exec(to, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
            CopyPages(to, from);
        } catch (...) {
            sqlite3_close(to);
            throw;
        }
        sqlite3_close(to);
        source = TableChecksums(Database);
    } catch (...) {
        sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
        QFile::remove(part);
        throw;
    }
    sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
    TDatabase copy;
    const QString difference = ChecksumDifference(source, CheckSqliteFile(copy, part).sums);
    if (!difference.isEmpty()) throw Exception(QStringLiteral("备份校验失败, 备份与数据库不一致: ") + difference);
}

void RequireUsableBackup(const TCheckedCopy& copy) {
    if (copy.schemaVersion == 0) throw Exception(QStringLiteral("这不是本系统的备份文件, 未做恢复."));
    if (copy.schemaVersion > CurrentSchemaVersion)
        throw Exception(QStringLiteral("备份来自更新版本的程序 (数据库版本 %1), 未做恢复.").arg(copy.schemaVersion));
}

void RequireAlone() {
    const QStringList others = TBackup::OtherUsers(Database);
    if (!others.isEmpty())
        throw Exception(QStringLiteral("还有其他用户连接着数据库, 不能恢复: ") + others.join(QStringLiteral(", ")));
}

} // namespace

void TBackup::BackupTo(const QString& file) {
    RequireNoTransaction();
    if (!Database.IsSqlServer() &&
        QFileInfo(file).absoluteFilePath() == QFileInfo(Database.ConnectionValue(QStringLiteral("Data Source"))).absoluteFilePath())
        throw Exception(QStringLiteral("备份文件不能是数据库文件本身."));
    const QString part = PartFile(file);
    try {
        if (Database.IsSqlServer())
            PgBackupTo(part);
        else
            SqliteBackupTo(part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    ReplaceFile(part, file);
}

void TBackup::RestoreFrom(const QString& file) {
    RequireNoTransaction();
    if (!QFileInfo(file).isFile()) throw Exception(QStringLiteral("备份文件不存在: ") + file);
    TCheckedCopy backup;
    if (Database.IsSqlServer()) {
        RequireAlone();
        try {
            backup = RestoreIntoScratch(file);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("备份文件已损坏: ") + e.Message());
        }
        RequireUsableBackup(backup);
        const PgTarget target = PgOf(Database);
        RunPgTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                   QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                   file},
                  target, target.database);
    } else {
        TDatabase source;
        backup = CheckSqliteFile(source, file);
        RequireUsableBackup(backup);
        RequireAlone();
        CopyPages(SqliteHandle(Database), SqliteHandle(source));
    }
    // A new connection, so that every cached list reads the restored rows.
    const QString connection = Database.ConnectionString();
    ConnectOrThrow(Database, connection);
    const QString difference = ChecksumDifference(backup.sums, TableChecksums(Database));
    if (!difference.isEmpty()) throw Exception(QStringLiteral("恢复后的数据与备份不一致: ") + difference);
}

QStringList TBackup::OtherUsers(TDatabase& db) {
    if (db.IsSqlServer()) {
        QSqlQuery q = db.OpenQuery(QStringLiteral(
            "select usename, client_addr, application_name from pg_stat_activity "
            "where datname=current_database() and pid<>pg_backend_pid() and backend_type='client backend'"));
        QStringList users;
        while (q.next()) {
            QString who = q.value(0).toString() + u'@' +
                          (q.value(1).isNull() ? QStringLiteral("local") : q.value(1).toString());
            if (!q.value(2).toString().isEmpty()) who += QStringLiteral(" (%1)").arg(q.value(2).toString());
            users << who;
        }
        return users;
    }
    // Another connection that is reading or writing holds a lock on the file; an idle one
    // holds none and is not seen (it reads the restored data on its next statement).
    sqlite3* handle = SqliteHandle(db);
    sqlite3_busy_timeout(handle, 0);
    const int rc = sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(handle, SqliteBusyTimeoutMs);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return {QStringLiteral("另一个程序正在使用数据文件 %1").arg(db.ConnectionValue(QStringLiteral("Data Source")))};
    return {};
}

bool TBackup::PlanDueOn(int plan, const QDate& day) {
    switch (plan) {
    case 1:
        return true;
    case 2:
        return day.dayOfWeek() == Qt::Monday;
    case 3:
        return day.day() == 1;
    default:
        return false;
    }
}

QString TBackup::AutoBackupFile(const QString& folder, const QDate& day) {
    return QStringLiteral("%1bak%2.bak").arg(WithFinalSeparator(folder), day.toString(QStringLiteral("yyyyMMdd")));
}

bool TBackup::AutoBackup(const QDate& day) {
    try {
        const TBackupSettings settings = TBackupSettings::Load();
        if (!PlanDueOn(settings.TypeId, day)) return false;
        BackupTo(AutoBackupFile(settings.BackDir, day));
        return true;
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return false;
    }
}

TBackupSettings TBackupSettings::Load() {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select TypeId, BackDir from [backup]"));
    TBackupSettings s;
    if (q.next()) s = {.TypeId = q.value(0).toInt(), .BackDir = q.value(1).toString()};
    return s;
}

void TBackupSettings::Save() const {
    const TDBParameters params{DBParam(QStringLiteral("TypeId"), TypeId),
                               DBParam(QStringLiteral("BackDir"), WithFinalSeparator(BackDir))};
    if (Database.Execute(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"), params) == 0)
        Database.Execute(QStringLiteral("insert into [backup] (TypeId, BackDir) values (:TypeId, :BackDir)"), params);
}

QString WithFinalSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder;
    return folder + QDir::separator();
}
