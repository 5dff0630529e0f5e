#pragma once
// A workbook read into memory: its sheets, each a table of cells (text, number, date or
// empty), the first row holding the column titles. Readers throw Exception with a message
// for the user when the file is not a workbook, is encrypted or damaged, or is too large.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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
} // namespace WorkbookLimits

// Reads an .xlsx or .xls file, chosen by the file's content (not its name).
TWorkbook ReadWorkbook(const QString& fileName);
// Reads an Office Open XML workbook.
TWorkbook ReadXlsx(const QString& fileName);
// Reads an Excel 97-2003 workbook.
TWorkbook ReadXls(const QString& fileName);

// "A1" -> (0, 0); false for anything that is not a cell reference within the limits.
bool ParseCellRef(QStringView ref, int& row, int& column);
// A date of the workbook's 1900 date system from its serial number.
QDateTime DateFromSerial(double serial);
