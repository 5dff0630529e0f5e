/*
 * Runs the PostgreSQL client programs for the server a TDatabase is connected to, and manages
 * scratch databases beside that database. PgToolPath finds a program and PgLoginOf reads the login
 * from the connection. RunPgTool hands that login to the child only through its environment,
 * passes its standard output on line by line, and turns a failed start or exit into an Exception.
 * PgScratchDatabase names its database after the connection's server process. That lets
 * DropAbandoned use pg_stat_activity to tell which earlier scratch databases outlived their run.
 * The constructor drops those before creating its own, and the destructor drops its own again.
 */
#include "PgClientTools.h"

#include "core/ConnectionString.h"
#include "core/Errors.h"
#include "core/TDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVersionNumber>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// An empty value removes the variable rather than setting it empty, so a PGHOST or similar
// inherited from the user's environment cannot reach the program when the connection leaves that
// key unset.
void SetOrRemove(QProcessEnvironment& env, const QString& name, const QString& value) {
    if (value.isEmpty())
        env.remove(name);
    else
        env.insert(name, value);
}

// A program left running by a killed backup or restore would go on writing unchecked.
void EndWithParent([[maybe_unused]] QProcess& process) {
#ifdef Q_OS_LINUX
    // Read here in the parent: the modifier runs in the forked child, where getpid would give the
    // child's own number.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // The death signal only covers a parent that dies from now on; the check below covers one
        // that died between the fork and this call, after which the child has been handed to
        // another parent.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1); // the parent died before the line above
    });
#endif
}

// Gives a libpq connection-string value: each backslash and single quote gets a backslash before
// it, then the whole is wrapped in single quotes, e.g. O'Neil becomes 'O\'Neil'.
QString LibpqQuoted(QString value) {
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

// Chops one character at a time, so a multi-byte character goes whole and the prefix may end below
// 40 bytes; e.g. a 50-byte name keeps 40 bytes, and with the 7 of "_check_" 16 bytes remain for
// the process number.
QString ScratchPrefix(const QString& database) {
    // The whole name stays within PostgreSQL's 63 bytes, or the server would cut the number off.
    QString prefix = database;
    while (prefix.toUtf8().size() > 40) prefix.chop(1);
    return prefix + QStringLiteral("_check_");
}

} // namespace

// Tries the TRADEBOOK_PG_BIN folder, then PATH, then the Debian version folders, newest first; an
// empty result makes RunPgTool throw.
QString PgToolPath(const QString& name) {
    const QString configured = qEnvironmentVariable("TRADEBOOK_PG_BIN");
    if (!configured.isEmpty()) {
        const QString path = QDir(configured).filePath(name);
        if (QFileInfo(path).isExecutable()) return path;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty()) return onPath;
    // Debian keeps each version's programs in a folder of its own; the newest reads older servers.
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as version numbers, not text, so "16" sorts before "9".
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString& v : versions) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
        if (QFileInfo(path).isExecutable()) return path;
    }
    return {};
}

// sslMode is lowercased to the form libpq takes, e.g. "Require" becomes "require".
TPgLogin PgLoginOf(const TDatabase& db) {
    return {.host = db.ConnectionValue(QStringLiteral("Data Source")),
            .port = db.ConnectionValue(QStringLiteral("Port")),
            .user = db.ConnectionValue(QStringLiteral("User ID")),
            .password = db.ConnectionValue(QStringLiteral("Password")),
            .sslMode = db.ConnectionValue(QStringLiteral("SSL Mode")).toLower(),
            .sslRootCert = db.ConnectionValue(QStringLiteral("Root Certificate"))};
}

QString PgConnectionTo(const TDatabase& db, const QString& database) {
    QList<ConnectionPart> parts = ParseConnectionString(db.ConnectionString());
    // Every Initial Catalog key goes, whatever its case, so the result holds exactly one.
    parts.removeIf([](const ConnectionPart& p) { return p.key.compare(QLatin1String("Initial Catalog"), Qt::CaseInsensitive) == 0; });
    parts.append({.key = QStringLiteral("Initial Catalog"), .value = database});
    return JoinConnectionString(parts);
}


// Blocks with no time limit until the program ends.
void RunPgTool(const QString& tool, const QStringList& args, const TPgLogin& login, const QString& database,
               const std::function<void(const QByteArray& line)>& onLine) {
    const QString program = PgToolPath(tool);
    if (program.isEmpty())
        throw Exception(QStringLiteral("找不到 PostgreSQL 的 %1 程序, 请安装 postgresql-client 或在 TRADEBOOK_PG_BIN 中指明其目录.")
                            .arg(tool));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    SetOrRemove(env, QStringLiteral("PGHOST"), login.host);
    SetOrRemove(env, QStringLiteral("PGPORT"), login.port);
    SetOrRemove(env, QStringLiteral("PGUSER"), login.user);
    SetOrRemove(env, QStringLiteral("PGPASSWORD"), login.password);
    // The programs encrypt and check the server as the program's own connection does.
    SetOrRemove(env, QStringLiteral("PGSSLMODE"), login.sslMode);
    SetOrRemove(env, QStringLiteral("PGSSLROOTCERT"), login.sslRootCert);
    // Bounds only the connecting, so an unreachable server fails after 30 seconds instead of
    // holding the wait below forever.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("30"));
    process.setProcessEnvironment(env);
    EndWithParent(process);
    if (!onLine) process.setStandardOutputFile(QProcess::nullDevice());
    // The database goes on the command line as a connection string of its own, quoted, so that
    // a name holding '=' is not taken for one.
    QStringList arguments = args;
    // E.g. a database named a=b is passed as --dbname=dbname='a=b'.
    if (!database.isEmpty()) arguments << QStringLiteral("--dbname=dbname=") + LibpqQuoted(database);
    process.start(program, arguments);
    if (!process.waitForStarted()) throw Exception(QStringLiteral("%1 无法启动: %2").arg(tool, process.errorString()));
    if (onLine) {
        // waitForReadyRead returns false once the program has ended; the lines still buffered are
        // read after it, and a last piece without a newline is passed on whole.
        while (process.waitForReadyRead(-1))
            while (process.canReadLine()) onLine(process.readLine());
        process.waitForFinished(-1);
        while (process.canReadLine()) onLine(process.readLine());
        if (const QByteArray rest = process.readAll(); !rest.isEmpty()) onLine(rest);
    } else {
        process.waitForFinished(-1);
    }
    // A crash counts as a failure even if its exit code reads 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        // The programs do not print passwords; this keeps it so whatever a server answers.
        if (login.password.size() >= 3) said.replace(login.password, QStringLiteral("***"));
        throw Exception(QStringLiteral("%1 失败: %2").arg(tool, said));
    }
}

// Doubles each double quote inside, e.g. my"db becomes "my""db".
QString PgQuotedName(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

bool PgMayCreateDatabases(TDatabase& db) {
    QSqlQuery q = db.OpenQuery(QStringLiteral("select rolcreatedb or rolsuper from pg_roles where rolname=current_user"));
    // No row for the current user gives false.
    return q.next() && q.value(0).toBool();
}

// The query returns, for each database of this login ending in _check_ and digits, whether a
// server process with those digits is still alive. Only names also carrying this database's own
// prefix are dropped; e.g. connected to shop, shop_check_4711 goes when no process 4711 exists,
// while other_check_4711 is left alone. "with (force)" ends any sessions still attached.
QStringList PgScratchDatabase::DropAbandoned(TDatabase& db) {
    // A scratch database carries the server process of the connection that made it: when that
    // process is gone, so is the run.
    QSqlQuery q = db.OpenQuery(QStringLiteral(
        "select d.datname, exists(select 1 from pg_stat_activity a "
        "where a.pid::text=substring(d.datname from '_check_([0-9]+)$')) "
        "from pg_database d where pg_get_userbyid(d.datdba)=current_user and d.datname ~ '_check_[0-9]+$'"));
    const QString prefix = ScratchPrefix(db.ConnectionValue(QStringLiteral("Initial Catalog")));
    const QRegularExpression ours(u'^' + QRegularExpression::escape(prefix) + QStringLiteral("[0-9]+$"));
    QStringList abandoned;
    while (q.next())
        if (!q.value(1).toBool() && ours.match(q.value(0).toString()).hasMatch()) abandoned << q.value(0).toString();
    for (const QString& name : abandoned)
        db.ExecCommand(QStringLiteral("drop database if exists %1 with (force)").arg(PgQuotedName(name)));
    return abandoned;
}

// A leftover of the same name survives DropAbandoned, because its number is this live connection's
// own; the drop before the create clears it.
PgScratchDatabase::PgScratchDatabase(TDatabase& db) : m_db(db) {
    DropAbandoned(db);
    QSqlQuery q = db.OpenQuery(QStringLiteral("select pg_backend_pid()"));
    q.next();
    m_name = ScratchPrefix(db.ConnectionValue(QStringLiteral("Initial Catalog"))) + q.value(0).toString();
    db.ExecCommand(QStringLiteral("drop database if exists %1").arg(PgQuotedName(m_name)));
    db.ExecCommand(QStringLiteral("create database %1").arg(PgQuotedName(m_name)));
}

PgScratchDatabase::~PgScratchDatabase() {
    try {
        // A destructor must not throw; a failed drop is left to the next DropAbandoned.
        m_db.ExecCommand(QStringLiteral("drop database if exists %1 with (force)").arg(PgQuotedName(m_name)));
    } catch (const Exception&) {
        // The next run drops it.
    }
}
