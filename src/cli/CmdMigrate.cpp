// tradebook-cli migrate --to "<connection>": copies the whole database into an empty one on
// the other engine (or the same), all or nothing, checks every table's row count and checksum,
// and prints the figures as CSV.

#include "CliCommand.h"
#include "data/DatabaseCreator.h"
#include "tools/DatabaseCopy.h"

#include <QTextStream>

namespace {

int RunMigrate(const QString& connection, const QStringList& args) {
    if (args.size() != 2 || args[0] != QLatin1String("--to") || args[1].isEmpty()) {
        QTextStream(stderr) << "tradebook-cli: migrate needs --to \"<connection string>\"\n";
        return 2;
    }
    OpenForJob(connection);
    const TTableChecksums sums = MigrateDatabase(Database, args[1]);
    QTextStream out(stdout);
    out << "Table,Rows,Checksum\n";
    for (const TTableChecksum& t : sums) out << t.Table << ',' << t.Rows << ',' << t.Sum << '\n';
    QTextStream(stderr) << "tradebook-cli: migrate: " << sums.size() << " tables copied and verified\n";
    return 0;
}

CliRegistrar reg({QStringLiteral("migrate"), QStringLiteral("migrate --to \"<connection>\""),
                  QStringLiteral("copy the whole database into an empty one, verified table by table"), true,
                  RunMigrate});

} // namespace
