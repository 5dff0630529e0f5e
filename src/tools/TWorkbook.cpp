/*
 * Holds the format-neutral parts of workbook reading. TSheet's accessors work over rows of uneven
 * length, ParseCellRef turns an A1-style reference into zero-based indices bounded by
 * WorkbookLimits, and DateFromSerial converts a serial number of the 1900 date system into a date.
 * ReadWorkbook opens the file only to read its first eight bytes, then passes the file name to
 * ReadXlsx or ReadXls. The too-large message takes its figures from the book limits, so it stays
 * in step with them.
 */
#include "TWorkbook.h"

#include <QFileInfo>

#include "core/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

// Rows can differ in length, so the width is that of the longest row. An empty sheet gives 0.
int TSheet::ColumnCount() const {
    int count = 0;
    for (const auto& row : Rows)
        count = std::max(count, int(row.size()));
    return count;
}

// Where row 0 is shorter than the widest row, the missing columns give "". Cell returns an invalid
// QVariant there, and its text is empty.
QStringList TSheet::Titles() const {
    QStringList titles;
    const int count = ColumnCount();
    for (int c = 0; c < count; ++c)
        titles << Cell(0, c).toString().trimmed();
    return titles;
}

QVariant TSheet::Cell(int row, int column) const {
    if (row < 0 || row >= Rows.size() || column < 0 || column >= Rows[row].size()) return {};
    return Rows[row][column];
}

// Letters are read as a base-26 number with A=1, so "AB12" gives col 28 and r 12, returned as
// column 27 and row 11. Only ASCII letters and digits count, and lowercase letters are
// upper-cased. Each loop checks its running value against the limit, so the value is stopped
// before it can overflow. The reference fails if it has no letters, no digits, a row of 0, or
// anything after the digits.
bool ParseCellRef(QStringView ref, int& row, int& column) {
    int i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > WorkbookLimits::MaxColumns) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128) return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > WorkbookLimits::MaxRows) return false;
    }
    if (r < 1) return false;
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

QDateTime DateFromSerial(double serial) {
    // Serial 1 is 1900-01-01 and the system counts a 29 February 1900 that never was, so
    // from serial 61 on the days count from 1899-12-30.
    const QDate base = serial < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // floor keeps the time of day non-negative. For example, 45000.25 gives day 45000 counted from
    // the base, plus 21600000 ms, which is 06:00.
    const qint64 days = qint64(std::floor(serial));
    const qint64 msecs = qint64(std::llround((serial - double(days)) * 86400000.0));
    return QDateTime(base.addDays(days), QTime(0, 0)).addMSecs(msecs);
}

TWorkbook ReadWorkbook(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("\r\n无法打开文件%1: %2\t").arg(fileName, file.errorString()));
    // Only the first eight bytes decide the format: a zip signature means .xlsx and the
    // compound-file signature means .xls. The file is closed before the chosen reader opens it
    // again by name.
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04")) return ReadXlsx(fileName);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return ReadXls(fileName);
    throw Exception(
        QStringLiteral("\r\n%1 不是Excel工作簿(.xlsx或.xls).\t").arg(QFileInfo(fileName).fileName()));
}

QString WorkbookTooLarge(const QString& fileName) {
    // The limits are shown in units of ten thousand, so 5,000,000 cells show as 500 and 2,000,000
    // rows as 200.
    return QStringLiteral("\r\n%1 太大,无法导入 (一个工作簿最多 %2 万个单元格, %3 万行).\t")
        .arg(QFileInfo(fileName).fileName())
        .arg(WorkbookLimits::MaxBookCells / 10000)
        .arg(WorkbookLimits::MaxBookRows / 10000);
}
