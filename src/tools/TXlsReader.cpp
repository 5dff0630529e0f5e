// Reading Excel 97-2003 workbooks through libfreexl.

#include "TWorkbook.h"

#include "core/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace {

[[noreturn]] void Unreadable(const QString& fileName) {
    throw Exception(QStringLiteral("\r\n无法读取%1: 文件不是有效的Excel工作簿,或已加密、已损坏.\t")
                        .arg(QFileInfo(fileName).fileName()));
}

struct XlsCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};

QVariant ReadCell(const void* handle, unsigned row, unsigned short column) {
    FreeXL_CellValue cell{};
    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK) return {};
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return QDateTime(
            QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd")),
            QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QString::fromLatin1(cell.value.text_value);
    default:
        return {};
    }
}

} // namespace

TWorkbook ReadXls(const QString& fileName) {
    const void* raw = nullptr;
    if (freexl_open(QFile::encodeName(fileName).constData(), &raw) != FREEXL_OK) {
        if (raw) freexl_close(raw);
        Unreadable(fileName);
    }
    std::unique_ptr<const void, XlsCloser> handle(raw);
    unsigned int info = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Unreadable(fileName);
    unsigned int sheetCount = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
        Unreadable(fileName);

    TWorkbook book;
    for (unsigned short s = 0; s < sheetCount; ++s) {
        TSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, s, &name) == FREEXL_OK && name)
            sheet.Name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(raw, s) != FREEXL_OK ||
            freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
            Unreadable(fileName);
        if (rows > unsigned(WorkbookLimits::MaxRows) || columns > WorkbookLimits::MaxColumns ||
            qint64(rows) * columns > WorkbookLimits::MaxCells)
            throw Exception(QStringLiteral("\r\n工作表%1太大,无法导入.\t").arg(sheet.Name));
        sheet.Rows.reserve(rows);
        for (unsigned r = 0; r < rows; ++r) {
            QList<QVariant> cells;
            int last = -1;
            for (unsigned short c = 0; c < columns; ++c) {
                QVariant v = ReadCell(raw, r, c);
                if (v.isValid()) last = c;
                cells << v;
            }
            cells.resize(last + 1); // trailing empty cells are not part of the row
            sheet.Rows << cells;
        }
        book.Sheets << sheet;
    }
    return book;
}
