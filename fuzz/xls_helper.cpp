// Serves "xls_helper xls-cells FILE" for the fuzz targets as tradebook-cli does for the program.

#include "core/Errors.h"
#include "tools/TWorkbook.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) return 1;
    try {
        WriteXlsCells(QString::fromLocal8Bit(argv[2]), out);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
