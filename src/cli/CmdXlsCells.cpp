// tradebook-cli xls-cells: reads an Excel 97-2003 workbook for the program, which runs this
// command as a helper process so that a hostile file cannot harm the program itself.

#include "CliCommand.h"
#include "tools/TWorkbook.h"

#include <QFile>
#include <QTextStream>

namespace {

int RunXlsCells(const QString&, const QStringList& args) {
    if (args.size() != 1) {
        QTextStream(stderr) << "tradebook-cli: xls-cells needs one file\n";
        return 2;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) return 1;
    WriteXlsCells(args.first(), out);
    return 0;
}

CliRegistrar reg({QStringLiteral("xls-cells"), QStringLiteral("xls-cells FILE"),
                  QStringLiteral("read an .xls workbook and write its cells for the program (binary)"), false,
                  RunXlsCells});

} // namespace
