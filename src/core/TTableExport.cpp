/*
 * ExportTable picks one writer per format, and each writer first opens its target. ForEachRow then
 * walks the captions and each record's formatted cells in order. It hands every row to the
 * writer's lambda with its index, 0 for the header, and reports progress. Text, CSV and HTML go
 * out line by line through Utf8File, which throws when the file will not open or a write comes up
 * short. The workbook goes through libxlsxwriter and is checked when it closes. Every failure
 * reaches the caller as Exception through WriteFailed.
 */
#include "TTableExport.h"

#include "Errors.h"
#include "TDataSet.h"

#include <QFile>
#include <QStringList>
#include <xlsxwriter.h>

namespace {

// Hands the header and then every record, as texts, to the writer; returns the record count.
// The progress callback is told every this many records.
constexpr int ProgressStep = 2000;

template <class Writer>
int ForEachRow(const TDataSet& dataSet, const QList<TExportColumn>& columns, const TExportProgress& progress,
               Writer write) {
    QStringList row;
    for (const TExportColumn& c : columns) row << c.Caption;
    write(0, row);
    // An inactive data set writes the header only and returns 0.
    const int count = dataSet.Active() ? dataSet.RecordCount() : 0;
    for (int r = 0; r < count; ++r) {
        row.clear();
        for (const TExportColumn& c : columns) row << c.Field->FormatValue(dataSet.CellValue(r, c.Field->Index()));
        write(r + 1, row);
        // Progress is called at records 0, 2000, 4000 and so on. With 4500 records the calls are
        // 0, 2000 and 4000, then the closing call reports 4500 of 4500.
        if (progress && r % ProgressStep == 0) progress(r, count);
    }
    if (progress) progress(count, count);
    return count;
}

[[noreturn]] void WriteFailed(const QString& fileName, const QString& reason) {
    throw Exception(QStringLiteral("不能写入文件 %1: %2").arg(fileName, reason));
}

class Utf8File {
public:
    explicit Utf8File(const QString& fileName) : m_file(fileName) {
        // Truncate replaces an existing file rather than appending to it.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) WriteFailed(fileName, m_file.errorString());
    }
    void Line(const QString& text) {
        const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
        // A write that stores fewer bytes than given counts as failed, so a full disk stops the
        // export with an Exception.
        if (m_file.write(bytes) != bytes.size()) WriteFailed(m_file.fileName(), m_file.errorString());
    }

private:
    QFile m_file;
};

int WriteText(const TDataSet& dataSet, const QList<TExportColumn>& columns, const QString& fileName,
              const TExportProgress& progress) {
    Utf8File file(fileName);
    return ForEachRow(dataSet, columns, progress, [&](int, const QStringList& row) {
        QString line;
        // Every value, the last one included, is followed by a tab, so the values a and b give the
        // line "a\tb\t".
        for (const QString& v : row) line += v + u'\t';
        file.Line(line);
    });
}

int WriteCsv(const TDataSet& dataSet, const QList<TExportColumn>& columns, const QString& fileName,
             const TExportProgress& progress) {
    Utf8File file(fileName);
    return ForEachRow(dataSet, columns, progress, [&](int, const QStringList& row) {
        QStringList values;
        for (const QString& v : row) values << CsvValue(v);
        file.Line(values.join(u','));
    });
}

int WriteHtml(const TDataSet& dataSet, const QList<TExportColumn>& columns, const QString& fileName,
              const TExportProgress& progress) {
    Utf8File file(fileName);
    // The charset line lets browsers read the UTF-8 text.
    for (const char* line : {"<html>", "<head>", "<meta charset=\"utf-8\">", "<title></title>", "</head>", "<body>", "<table>"})
        file.Line(QString::fromLatin1(line));
    const int count = ForEachRow(dataSet, columns, progress, [&](int, const QStringList& row) {
        file.Line(QStringLiteral("<tr>"));
        for (const QString& v : row)
            file.Line(QStringLiteral("<td nowrap>") + v.toHtmlEscaped() + QStringLiteral("&nbsp;</td>"));
        file.Line(QStringLiteral("</tr>"));
    });
    for (const char* line : {"</table>", "</body>", "</html>"}) file.Line(QString::fromLatin1(line));
    return count;
}

int WriteXlsx(const TDataSet& dataSet, const QList<TExportColumn>& columns, const QString& fileName,
              const TExportProgress& progress) {
    const QByteArray path = QFile::encodeName(fileName);
    // Constant memory: each row goes to a temporary file as it is written (rows come in
    // order), rather than every cell being kept until the workbook closes.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook) WriteFailed(fileName, QStringLiteral("workbook"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format(text, "@"); // every cell is text, values typed later too
    // Columns 0 to n-1 get width 12 and the text format. This is skipped when there are no
    // columns, where size() - 1 would be -1.
    if (!columns.isEmpty()) worksheet_set_column(sheet, 0, lxw_col_t(columns.size() - 1), 12, text);
    const int count = ForEachRow(dataSet, columns, progress, [&](int r, const QStringList& row) {
        for (int c = 0; c < row.size(); ++c) {
            const QByteArray value = row[c].toUtf8();
            // The row index comes straight from ForEachRow, so the header lands in row 0 and
            // record r in row r + 1. Rows arrive in increasing order, which constant-memory mode
            // needs.
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), value.constData(), text);
        }
    });
    const lxw_error result = workbook_close(workbook);
    // The workbook file is only finished at close, so that result decides whether the export
    // failed.
    if (result != LXW_NO_ERROR) WriteFailed(fileName, QString::fromUtf8(lxw_strerror(result)));
    return count;
}

} // namespace

// A value is quoted only when it holds a comma, a quote, CR or LF, and inner quotes are doubled.
// For example, he said "hi" becomes "he said ""hi""".
QString CsvValue(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

int ExportTable(const TDataSet& dataSet, const QList<TExportColumn>& columns, TExportFormat format,
                const QString& fileName, const TExportProgress& progress) {
    switch (format) {
    case TExportFormat::Text: return WriteText(dataSet, columns, fileName, progress);
    case TExportFormat::Csv: return WriteCsv(dataSet, columns, fileName, progress);
    case TExportFormat::Html: return WriteHtml(dataSet, columns, fileName, progress);
    case TExportFormat::Excel: return WriteXlsx(dataSet, columns, fileName, progress);
    }
    // This line is reached only for a value outside the four enumerators; nothing is written and 0
    // is returned.
    return 0;
}
