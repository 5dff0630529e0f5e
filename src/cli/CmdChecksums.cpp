// tradebook-cli checksums: every table's row count and checksum as CSV, the figures backups,
// restores and migrations are verified by; equal on both engines for the same rows.

#include "CliCommand.h"
#include "tools/TableChecksums.h"

#include <QTextStream>

namespace {

int RunChecksums(const QString& connection, const QStringList& args) {
    if (!args.isEmpty()) {
        QTextStream(stderr) << "tradebook-cli: checksums: unknown option " << args.first() << " (see --help)\n";
        return 2;
    }
    OpenForJob(connection);
    QTextStream out(stdout);
    out << "Table,Rows,Checksum\n";
    for (const TTableChecksum& t : TableChecksums(Database)) out << t.Table << ',' << t.Rows << ',' << t.Sum << '\n';
    return 0;
}

CliRegistrar reg({QStringLiteral("checksums"), QStringLiteral("checksums"),
                  QStringLiteral("row count and checksum of every table, as CSV"), true, RunChecksums});

} // namespace
