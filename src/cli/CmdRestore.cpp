// tradebook-cli restore FILE: replaces the database's data with a backup's, refusing while
// others are connected and when the backup is damaged.

#include "CliCommand.h"
#include "data/DatabaseCreator.h"
#include "tools/TBackup.h"

#include <QTextStream>

namespace {

int RunRestore(const QString& connection, const QStringList& args) {
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        QTextStream(stderr) << "tradebook-cli: restore needs one file name\n";
        return 2;
    }
    // The target may be new: a SQLite file is created, an empty database is filled.
    ConnectOrThrow(Database, connection, true);
    TBackup::RestoreFrom(args.first());
    QTextStream(stderr) << "tradebook-cli: restore: " << args.first() << " restored and verified\n";
    return 0;
}

CliRegistrar reg({QStringLiteral("restore"), QStringLiteral("restore FILE"),
                  QStringLiteral("replace the database's data with a backup's, verified"), true, RunRestore});

} // namespace
