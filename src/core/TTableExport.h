#pragma once
// Writes the records of a data set to a file as a table: a header row of captions, then one
// row per record in the data set's current order, each cell the field's display text. The
// cursor does not move and observers are not told. Files are UTF-8.
//   Text  - each value followed by a tab, CR LF line ends
//   Csv   - values separated by commas, quoted when they hold a comma, a quote or a line break
//   Html  - a table, one cell per value, text escaped
//   Excel - an .xlsx workbook whose cells are all text

#include <QList>
#include <QString>

#include <functional>

class TDataSet;
class TField;

enum class TExportFormat { Text, Excel, Html, Csv };

struct TExportColumn {
    QString Caption;
    const TField* Field = nullptr;
};

// Told now and then how many of the records are written (done of total).
using TExportProgress = std::function<void(int done, int total)>;

// Writes the file and returns the number of records written. Throws Exception when the file
// cannot be written ("不能写入文件 ..."). A workbook is written row by row to the disk, so
// its memory does not grow with the rows.
int ExportTable(const TDataSet& dataSet, const QList<TExportColumn>& columns, TExportFormat format,
                const QString& fileName, const TExportProgress& progress = {});

// One CSV value, quoted the standard way when needed.
QString CsvValue(const QString& value);
