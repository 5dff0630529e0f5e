// tradebook-cli backup FILE: a verified backup of the database while it may be in use.

#include "CliCommand.h"
#include "tools/TBackup.h"

#include <QTextStream>

namespace {

// Exactly one argument is accepted, and it must be neither blank nor start with "--"; anything
// else prints the usage and returns 2 without connecting.
int RunBackup(const QString& connection, const QStringList& args) {
    if (args.size() != 1 || args.first().trimmed().isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        QTextStream(stderr) << "tradebook-cli: backup needs one file name\n";
        return 2;
    }
    OpenForJob(connection);
    // An empty result means every table was verified; otherwise the text says what was not. Both
    // outcomes are reported on stderr and return 0.
    const QString unchecked = TBackup::BackupTo(args.first());
    if (unchecked.isEmpty())
        QTextStream(stderr) << "tradebook-cli: backup: " << args.first() << " written and verified\n";
    else
        QTextStream(stderr) << "tradebook-cli: backup: " << args.first() << " written, not fully verified: " << unchecked << "\n";
    return 0;
}

// Positional fields: name, usage, description, needsDatabase, run.
CliRegistrar reg({QStringLiteral("backup"), QStringLiteral("backup FILE"),
                  QStringLiteral("back the database up to FILE, verified table by table"), true, RunBackup});

} // namespace
