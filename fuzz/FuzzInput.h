#pragma once
// The readers open files by name, so each input is written to a temporary file first. Any
// Exception is a clear message and fine; a crash, a leak or undefined behaviour is a finding.

#include "core/Errors.h"
#include "tools/TWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

// .xls files are read by a helper process, built beside the targets (xls_helper).
extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    const QString folder = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath();
    qputenv("TRADEBOOK_XLS_HELPER", QDir(folder).filePath(QStringLiteral("xls_helper")).toLocal8Bit());
    return 0;
}

template <class Reader>
int ReadFuzzInput(const uint8_t* data, size_t size, const QString& suffix, Reader read) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX") + suffix);
    if (!file.open()) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    try {
        const TWorkbook book = read(file.fileName());
        for (const TSheet& sheet : book.Sheets)
            (void)sheet.Titles();
    } catch (const Exception&) {
    }
    return 0;
}
