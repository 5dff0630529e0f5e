// tradebook-cli init: prepares an empty database (SQLite file or PostgreSQL database).

#include "CliCommand.h"
#include "core/Errors.h"
#include "data/DatabaseCreator.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

int RunInit(const QString& connection, const QStringList& args) {
    if (!args.isEmpty()) {
        QTextStream(stderr) << "tradebook-cli: init: unknown option " << args.first() << " (see --help)\n";
        return 2;
    }
    // A SQLite file that did not exist before is removed again when the creation fails.
    ConnectOrThrow(Database, connection, true);
    const QString file = Database.IsSqlServer() ? QString() : Database.ConnectionValue(QStringLiteral("Data Source")).trimmed();
    const bool newFile = !file.isEmpty() && QFileInfo(file).size() == 0;
    try {
        CreateDatabase(Database);
    } catch (...) {
        Database.SetConnected(false);
        if (newFile) QFile::remove(file);
        throw;
    }
    QTextStream(stderr) << "tradebook-cli: init: database created (schema version " << SchemaVersion(Database)
                        << ")\n";
    return 0;
}

CliRegistrar reg({QStringLiteral("init"), QStringLiteral("init"),
                  QStringLiteral("create every table and fixed row in an empty database"), true, RunInit});

} // namespace
