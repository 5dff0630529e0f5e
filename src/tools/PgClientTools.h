#pragma once
// The PostgreSQL client programs (pg_dump, pg_restore) run for the server a TDatabase is
// connected to, and the scratch databases a backup is checked in.
//
// The programs are looked for in TRADEBOOK_PG_BIN, then on PATH, then in
// /usr/lib/postgresql/*/bin. The login travels in their environment (PGHOST, PGPORT, PGUSER,
// PGDATABASE, PGPASSWORD; the TLS keys as PGSSLMODE, PGSSLROOTCERT), never on the command line nor in a connection string that would be
// parsed again, so any character of a password or a name arrives as it is; no message repeats
// the password. On Linux a program ends with the process that started it.

#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

struct TPgLogin {
    QString host, port, user, password;
    QString sslMode, sslRootCert; // the connection string's SSL Mode and Root Certificate
};

// The server, port, user and password of a connected PostgreSQL database.
TPgLogin PgLoginOf(const TDatabase& db);

// The database's connection string with another database (Initial Catalog), every other key kept.
QString PgConnectionTo(const TDatabase& db, const QString& database);

// Runs the program (pg_dump, pg_restore) with its arguments as they are, no shell. database
// empty: the program gets none (pg_restore then writes a script). Each line of its standard
// output goes to onLine when given. Throws Exception naming the program and what it wrote to
// standard error when it cannot start or ends with a failure.
void RunPgTool(const QString& tool, const QStringList& args, const TPgLogin& login, const QString& database,
               const std::function<void(const QByteArray& line)>& onLine = {});

// Where the program is; empty when it cannot be found.
QString PgToolPath(const QString& tool);

// A scratch database beside the connected one, "<database>_check_<server process of db>", made by
// the constructor and dropped by the destructor. The constructor first drops the scratch
// databases this login left behind for a connection that no longer exists (a run that was
// killed). Throws EDatabaseError when the login may not create databases.
class PgScratchDatabase {
public:
    explicit PgScratchDatabase(TDatabase& db);
    ~PgScratchDatabase();
    PgScratchDatabase(const PgScratchDatabase&) = delete;
    PgScratchDatabase& operator=(const PgScratchDatabase&) = delete;

    const QString& Name() const { return m_name; }

    // Drops the left-over scratch databases of the connected one; gives their names.
    static QStringList DropAbandoned(TDatabase& db);

private:
    TDatabase& m_db;
    QString m_name;
};

// Whether the login of the connected database may create databases.
bool PgMayCreateDatabases(TDatabase& db);

// A name quoted for a PostgreSQL statement.
QString PgQuotedName(const QString& name);
