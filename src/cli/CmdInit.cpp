// tradebook-cli init: prepares an empty database (SQLite file or PostgreSQL database).

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/ConnectionString.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseCreator.h"
#include "data/NewSqliteFile.h"

#include <QTextStream>

namespace {

// Takes no options: any argument ends the command with exit code 2 before a connection is opened.
int RunInit(const QString& connection, const QStringList& args) {
    if (!args.isEmpty()) {
        QTextStream(stderr) << "tradebook-cli: init: unknown option " << args.first() << " (see --help)\n";
        return 2;
    }
    // The Provider key alone decides whether the target is a SQLite file. For any other provider
    // NewSqliteFile gets an empty path.
    const bool sqlite =
        ConnectionStringValue(connection, QStringLiteral("Provider")).compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0;
    NewSqliteFile file(sqlite ? ConnectionStringValue(connection, QStringLiteral("Data Source")) : QString());
    ConnectOrThrow(Database, connection, true);
    try {
        // A damaged file would otherwise read as holding no tables and be written into.
        if (file.HadContent())
            if (const QString damage = SqliteDamage(Database); !damage.isEmpty()) throw Exception(damage);
        // CreateDatabase is reached only when the file was empty or its damage check found
        // nothing.
        CreateDatabase(Database);
    } catch (...) {
        // On any failure the connection is dropped before the same exception is rethrown. Keep is
        // never reached on that path.
        Database.SetConnected(false);
        throw;
    }
    // Runs only after CreateDatabase returned without throwing.
    file.Keep();
    QTextStream(stderr) << "tradebook-cli: init: database created (schema version " << SchemaVersion(Database)
                        << ")\n";
    return 0;
}

CliRegistrar reg({QStringLiteral("init"), QStringLiteral("init"),
                  QStringLiteral("create every table and fixed row in an empty database"), true, RunInit});

} // namespace
