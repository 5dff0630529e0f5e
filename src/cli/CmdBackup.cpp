// tradebook-cli backup FILE: a verified backup of the database while it may be in use.

#include "CliCommand.h"
#include "tools/TBackup.h"

#include <QTextStream>

namespace {

int RunBackup(const QString& connection, const QStringList& args) {
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        QTextStream(stderr) << "tradebook-cli: backup needs one file name\n";
        return 2;
    }
    OpenForJob(connection);
    TBackup::BackupTo(args.first());
    QTextStream(stderr) << "tradebook-cli: backup: " << args.first() << " written and verified\n";
    return 0;
}

CliRegistrar reg({QStringLiteral("backup"), QStringLiteral("backup FILE"),
                  QStringLiteral("back the database up to FILE, verified table by table"), true, RunBackup});

} // namespace
