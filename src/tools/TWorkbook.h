#pragma once
// A workbook read into memory: its sheets, each a table of cells (text, number, date or
// empty), the first row holding the column titles. Readers throw Exception with a message
// for the user when the file is not a workbook, is encrypted or damaged, or is too large.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

struct TSheet {
    QString Name;
    // Rows top to bottom, cells left to right; an empty cell is an invalid QVariant. Rows
    // may be shorter than the widest one.
    QList<QList<QVariant>> Rows;

    int ColumnCount() const;
    // The first row's cells as text ("" for empty ones), one per column.
    QStringList Titles() const;
    // The cell, or an invalid QVariant outside the table.
    QVariant Cell(int row, int column) const;
};

struct TWorkbook {
    QList<TSheet> Sheets;
};

// Limits that keep a hostile file from exhausting memory.
namespace WorkbookLimits {
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
constexpr qint64 MaxCells = 20'000'000;      // cells a sheet may span, empty ones included
constexpr qint64 MaxPartBytes = 512LL << 20; // uncompressed size of one part of an .xlsx
// For the whole workbook: a small file may list one large sheet many times or place rows far apart.
constexpr qint64 MaxBookCells = 5'000'000;   // cells all sheets span together
constexpr qint64 MaxBookRows = 2'000'000;    // rows of all sheets, empty ones included
constexpr qint64 MaxBookBytes = 256LL << 20; // uncompressed bytes of all parts read
} // namespace WorkbookLimits

// The message for a workbook over one of the limits.
QString WorkbookTooLarge(const QString& fileName);

// Reads an .xlsx or .xls file, chosen by the file's content (not its name).
TWorkbook ReadWorkbook(const QString& fileName);
// Reads an Office Open XML workbook.
TWorkbook ReadXlsx(const QString& fileName);
// Reads an Excel 97-2003 workbook. libfreexl reads outside its buffers on some hostile files,
// so the reading runs in a short-lived helper process (XlsHelperProgram, command xls-cells)
// with limits on memory and time; its cells come back through a pipe. A helper that crashes,
// runs too long or cannot be started ends in a clear Exception.
TWorkbook ReadXls(const QString& fileName);

// The helper's side: reads the .xls in this process and writes the workbook to the device
// in the form ReadXls reads. Throws Exception as the readers do.
void WriteXlsCells(const QString& fileName, QIODevice& out);
// The program that serves "xls-cells <file>": TRADEBOOK_XLS_HELPER when set, else
// tradebook-cli beside this program.
QString XlsHelperProgram();

// "A1" -> (0, 0); false for anything that is not a cell reference within the limits.
bool ParseCellRef(QStringView ref, int& row, int& column);
// A date of the workbook's 1900 date system from its serial number.
QDateTime DateFromSerial(double serial);
