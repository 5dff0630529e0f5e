#include "TBackup.h"

#include "PgClientTools.h"
#include "TableChecksums.h"
#include "core/ConnectionString.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/NativeHandle.h"
#include "core/TDatabase.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <sqlite3.h>

namespace {

// What TDatabase gives every SQLite connection; the check for other users lowers it briefly.
constexpr int SqliteBusyTimeoutMs = 30000;

QString SqliteConnection(const QString& file) {
    return JoinConnectionString({{.key = QStringLiteral("Provider"), .value = QStringLiteral("QSQLITE")},
                                 {.key = QStringLiteral("Data Source"), .value = file}});
}

QString DatabaseFile() { return Database.ConnectionValue(QStringLiteral("Data Source")); }

// The file, or the server and database, as the user named them.
QString DatabaseLabel() {
    if (!Database.IsSqlServer()) return DatabaseFile();
    return DatabaseFile() + u'/' + Database.ConnectionValue(QStringLiteral("Initial Catalog"));
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo x(a), y(b);
    if (!x.canonicalFilePath().isEmpty() && x.canonicalFilePath() == y.canonicalFilePath()) return true;
    return x.absoluteFilePath() == y.absoluteFilePath();
}

void RequireNoTransaction() {
    if (Database.InTransaction()) throw Exception(QStringLiteral("还有未完成的事务, 请先保存或取消后再备份或恢复."));
}

void RequireFileName(const QString& file) {
    if (file.trimmed().isEmpty()) throw Exception(QStringLiteral("没有指定备份文件."));
}

// ---- What a backup file is ----

// A SQLite file that holds this program's schema version.
bool IsSqliteBackupOfOurs(const QString& file) {
    sqlite3* db = nullptr;
    bool ours = false;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray sql = QByteArray("select max(Version) from ") + SchemaVersionTable;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK)
            ours = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ours;
}

// A pg_dump archive whose table of contents holds this program's schema version table.
bool IsPgArchiveOfOurs(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.read(5) != "PGDMP" || PgToolPath(QStringLiteral("pg_restore")).isEmpty()) return false;
    const QRegularExpression versionData(QStringLiteral("TABLE DATA \\S+ %1 ").arg(QLatin1String(SchemaVersionTable)));
    bool ours = false;
    try {
        RunPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, {}, {},
                  [&](const QByteArray& line) { ours = ours || versionData.match(QString::fromUtf8(line)).hasMatch(); });
    } catch (const Exception&) {
        return false;
    }
    return ours;
}

// A backup is written to a new path or over an earlier backup of this program, never through a
// link nor over anything else that happens to carry the name.
void RequireBackupTarget(const QString& file) {
    RequireFileName(file);
    const QFileInfo info(file);
    if (info.isSymLink())
        throw Exception(QStringLiteral("%1 是一个符号链接, 备份不会写到链接所指之处; 请指定一个新文件或以前的备份.").arg(file));
    if (!info.absoluteDir().exists()) throw Exception(QStringLiteral("备份目录不存在: %1").arg(info.absolutePath()));
    if (!info.exists()) return;
    if (!info.isFile()) throw Exception(QStringLiteral("%1 不是普通文件 (而是文件夹, 管道或设备), 备份未写入.").arg(file));
    if (!Database.IsSqlServer() && SameFile(file, DatabaseFile()))
        throw Exception(QStringLiteral("备份文件不能是数据库文件本身: %1").arg(file));
    if (info.size() == 0 || IsSqliteBackupOfOurs(file) || IsPgArchiveOfOurs(file)) return;
    throw Exception(QStringLiteral("%1 已经存在, 且不是本系统的备份, 未覆盖; 请指定一个新文件或以前的备份.").arg(file));
}

// A new file beside the target, so that the final rename stays on one file system; made
// exclusively, so it never follows a link someone placed there.
QString NewPartFile(const QString& file) {
    const QFileInfo info(file);
    QTemporaryFile part(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.part")));
    part.setAutoRemove(false);
    if (!part.open())
        throw Exception(QStringLiteral("不能在备份目录中写入文件: %1 (%2)").arg(info.absolutePath(), part.errorString()));
    return part.fileName();
}

void ReplaceFile(const QString& part, const QString& file) {
    QFile::remove(file);
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        throw Exception(QStringLiteral("备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在."));
    }
}

// ---- PostgreSQL through its client programs ----

struct TCheckedCopy {
    TTableChecksums sums;
    int schemaVersion = 0;
};

// Restores the archive into a scratch database beside the connected one and reads its figures;
// the scratch database is dropped again whatever happens.
TCheckedCopy RestoreIntoScratch(const QString& archive) {
    PgScratchDatabase scratch(Database);
    RunPgTool(QStringLiteral("pg_restore"),
              {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"), archive},
              PgLoginOf(Database), scratch.Name());
    TDatabase check;
    ConnectOrThrow(check, PgConnectionTo(Database, scratch.Name()));
    return {.sums = TableChecksums(check), .schemaVersion = SchemaVersion(check)};
}

// Without the right to create databases the archive cannot be restored to be checked: what can
// be read without a server is checked instead, its table of contents (every table's data is
// there) and the rows of each table against the snapshot's.
void CheckArchiveContents(const QString& archive, const TTableChecksums& source) {
    const QRegularExpression dataEntry(QStringLiteral("TABLE DATA \\S+ (\\S+) "));
    QSet<QString> listed;
    RunPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), archive}, {}, {}, [&](const QByteArray& line) {
        if (const auto m = dataEntry.match(QString::fromUtf8(line)); m.hasMatch()) listed.insert(m.captured(1).toLower());
    });
    // The archive as a script: each table's rows are the lines between its COPY and "\.".
    const QRegularExpression copyStart(QStringLiteral("^COPY [^ ]+?\\.\"?([^\" ]+)\"? .*FROM stdin;"));
    QHash<QString, qint64> rows;
    QString table;
    RunPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--file=-"), archive}, {}, {},
              [&](const QByteArray& line) {
                  if (table.isEmpty()) {
                      if (!line.startsWith("COPY ")) return;
                      if (const auto m = copyStart.match(QString::fromUtf8(line)); m.hasMatch()) table = m.captured(1).toLower();
                  } else if (line == "\\.\n" || line == "\\.") {
                      table.clear();
                  } else {
                      ++rows[table];
                  }
              });
    for (const TTableChecksum& t : source) {
        const QString name = t.Table.toLower();
        if (!listed.contains(name)) throw Exception(QStringLiteral("备份校验失败, 备份中缺少表 %1 的数据.").arg(t.Table));
        if (rows.value(name) != t.Rows)
            throw Exception(QStringLiteral("备份校验失败, 表 %1 在备份中有 %2 行, 数据库中有 %3 行.")
                                .arg(t.Table)
                                .arg(rows.value(name))
                                .arg(t.Rows));
    }
}

QString PgBackupTo(const QString& part) {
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
                  PgLoginOf(Database), Database.ConnectionValue(QStringLiteral("Initial Catalog")));
        source = TableChecksums(Database);
    } catch (...) {
        Database.RollbackTrans();
        throw;
    }
    Database.RollbackTrans();
    if (!PgMayCreateDatabases(Database)) {
        CheckArchiveContents(part, source);
        return QStringLiteral("登录用户无权创建数据库, 不能把备份还原出来做完整校验; 已核对备份的目录和每个表的行数.");
    }
    const QString difference = ChecksumDifference(source, RestoreIntoScratch(part).sums);
    if (!difference.isEmpty()) throw Exception(QStringLiteral("备份校验失败, 备份与数据库不一致: ") + difference);
    return {};
}

// ---- SQLite through its backup API ----

// Copies every page of one open database into another (the file named target) in one step.
void CopyPages(sqlite3* to, sqlite3* from, const QString& target) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw Exception(QString::fromUtf8(sqlite3_errmsg(to)));
    const int step = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step == SQLITE_BUSY || step == SQLITE_LOCKED)
        throw Exception(QStringLiteral("数据文件正被其他程序使用, 请稍后再试."));
    if (step == SQLITE_FULL) throw Exception(QStringLiteral("磁盘已满, 未能写完 %1.").arg(target));
    if (step != SQLITE_DONE) throw Exception(QStringLiteral("写入 %1 失败: %2").arg(target, QString::fromUtf8(sqlite3_errstr(step))));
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

QString SqliteBackupTo(const QString& part) {
    TTableChecksums source;
    // A read transaction: the copy and its checksums see one state, and no workstation commits
    // in between. (The backup API refuses a source in a write transaction.)
    sqlite3* from = SqliteHandle(Database);
    if (sqlite3_exec(from, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(from)));
    try {
        sqlite3* to = nullptr;
        const int opened = sqlite3_open_v2(part.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
        try {
            if (opened != SQLITE_OK) throw Exception(QStringLiteral("不能写入 %1: %2").arg(part, QString::fromUtf8(sqlite3_errmsg(to))));
            // A new temporary file needs no rollback journal: an interrupted copy is thrown away.
            sqlite3_exec(to, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
            CopyPages(to, from, part);
        } catch (...) {
            sqlite3_close(to);
            throw;
        }
        sqlite3_close(to);
        source = TableChecksums(Database);
    } catch (...) {
        sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
    TDatabase copy;
    const QString difference = ChecksumDifference(source, CheckSqliteFile(copy, part).sums);
    if (!difference.isEmpty()) throw Exception(QStringLiteral("备份校验失败, 备份与数据库不一致: ") + difference);
    return {};
}

void RequireUsableBackup(const TCheckedCopy& copy) {
    if (copy.schemaVersion == 0) throw Exception(QStringLiteral("这不是本系统的备份文件, 未做恢复."));
    if (copy.schemaVersion > CurrentSchemaVersion)
        throw Exception(QStringLiteral("备份来自更新版本的程序 (数据库版本 %1), 未做恢复.").arg(copy.schemaVersion));
}

// A restore replaces a database of this program or an empty one, never another program's.
void RequireOursOrEmpty() {
    int version = 0;
    try {
        version = SchemaVersion(Database);
    } catch (const Exception&) {
    }
    if (version > 0) return;
    const bool empty = Database.IsSqlServer() ? UserTables(Database).isEmpty() : QFileInfo(DatabaseFile()).size() == 0;
    if (!empty)
        throw Exception(QStringLiteral("%1 不是本系统的数据库, 未做恢复; 只能恢复到本系统的数据库或一个空数据库.").arg(DatabaseLabel()));
}

void RequireAlone() {
    const QStringList others = TBackup::OtherUsers(Database);
    if (!others.isEmpty())
        throw Exception(QStringLiteral("还有其他用户连接着数据库, 不能恢复: ") + others.join(QStringLiteral(", ")));
}

} // namespace

QString TBackup::BackupTo(const QString& file) {
    RequireNoTransaction();
    RequireBackupTarget(file);
    const QString part = NewPartFile(file);
    QString note;
    try {
        note = Database.IsSqlServer() ? PgBackupTo(part) : SqliteBackupTo(part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    ReplaceFile(part, file);
    return note;
}

void TBackup::RestoreFrom(const QString& file) {
    RequireNoTransaction();
    RequireFileName(file);
    if (!QFileInfo(file).isFile()) throw Exception(QStringLiteral("备份文件不存在: ") + file);
    if (!Database.IsSqlServer() && SameFile(file, DatabaseFile()))
        throw Exception(QStringLiteral("备份文件就是数据库文件本身, 不能恢复到它自己: %1").arg(file));
    RequireOursOrEmpty();
    TCheckedCopy backup;
    if (Database.IsSqlServer()) {
        RequireAlone();
        try {
            backup = RestoreIntoScratch(file);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("备份文件已损坏: ") + e.Message());
        }
        RequireUsableBackup(backup);
        RunPgTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                   QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                   file},
                  PgLoginOf(Database), Database.ConnectionValue(QStringLiteral("Initial Catalog")));
    } else {
        TDatabase source;
        backup = CheckSqliteFile(source, file);
        RequireUsableBackup(backup);
        RequireAlone();
        CopyPages(SqliteHandle(Database), SqliteHandle(source), DatabaseFile());
    }
    // A new connection, so that every cached list reads the restored rows.
    const QString connection = Database.ConnectionString();
    ConnectOrThrow(Database, connection);
    const QString difference = ChecksumDifference(backup.sums, TableChecksums(Database));
    if (!difference.isEmpty()) throw Exception(QStringLiteral("恢复后的数据与备份不一致: ") + difference);
}

QStringList TBackup::OtherUsers(TDatabase& db) {
    if (db.IsSqlServer()) {
        // The server hides the kind and address of another login's session (the kind reads null),
        // never its login name and process; the server's own processes have no login.
        QSqlQuery q = db.OpenQuery(QStringLiteral(
            "select usename, client_addr, application_name, backend_type, pid from pg_stat_activity "
            "where datname=current_database() and pid<>pg_backend_pid() and usesysid is not null "
            "and (backend_type='client backend' or backend_type is null)"));
        QStringList users;
        while (q.next()) {
            QString who = q.value(0).toString();
            if (q.value(3).isNull())
                who += QStringLiteral(" (进程 %1)").arg(q.value(4).toString());
            else
                who += u'@' + (q.value(1).isNull() ? QStringLiteral("local") : q.value(1).toString());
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
