// Table exports: read the written files back and compare with what the data set holds.

#include "core/Errors.h"
#include "core/TDataSet.h"
#include "core/TTableExport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// A small data set of Chinese text with the characters that need care in each format.
struct ExportFixture : ::testing::Test {
    void SetUp() override {
        code = data.Add<TStringField>("Code");
        name = data.Add<TWideStringField>("Name");
        qty = data.Add<TFloatField>("Qty");
        qty->DisplayFormat = "0.00";
        data.Open();
        data.AppendRecord({"A001", QStringLiteral("红色,\"特价\"布料"), 12.5});
        data.AppendRecord({"A002", QStringLiteral("第一行\n第二行 <b>&"), 3});
        data.AppendRecord({"A003", QStringLiteral("普通"), QVariant()});
        columns = {{QStringLiteral("编号"), code}, {QStringLiteral("品名,规格"), name}, {QStringLiteral("数量"), qty}};
    }
    QList<QStringList> Expected() const {
        return {{QStringLiteral("编号"), QStringLiteral("品名,规格"), QStringLiteral("数量")},
                {"A001", QStringLiteral("红色,\"特价\"布料"), "12.50"},
                {"A002", QStringLiteral("第一行\n第二行 <b>&"), "3.00"},
                {"A003", QStringLiteral("普通"), ""}};
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TDataSet data;
    TField *code, *name, *qty;
    QList<TExportColumn> columns;
};

QString ReadUtf8(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// A standard CSV reader: quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> ParseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') field += u'"', ++i;
            else if (c == u'"') quoted = false;
            else field += c;
        } else if (c == u'"') quoted = true;
        else if (c == u',') row << field, field.clear();
        else if (c == u'\r') continue;
        else if (c == u'\n') row << field, rows << row, row.clear(), field.clear();
        else field += c;
    }
    return rows;
}

// One member of a zip archive, read with the unzip tool: QuaZip cannot share a process with
// libxlsxwriter (both bring a minizip, and QuaZip's changed one takes the other's calls).
QByteArray ZipEntry(const QString& zip, const QString& entry) {
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, entry});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

// The cells of the first sheet of an xlsx workbook as texts, row by row.
QList<QStringList> ReadXlsx(const QString& fileName) {
    QStringList shared;
    QXmlStreamReader strings(ZipEntry(fileName, "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    QList<QStringList> rows;
    QXmlStreamReader sheet(ZipEntry(fileName, "xl/worksheets/sheet1.xml"));
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement) continue;
        if (sheet.name() == u"row") rows.append(QStringList());
        else if (sheet.name() == u"c") type = sheet.attributes().value("t").toString();
        else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            rows.last() << (type == u"s" ? shared.value(v.toInt()) : v);
        } else if (sheet.name() == u"t" && type == u"inlineStr") {
            rows.last() << sheet.readElementText(); // written row by row, strings stand in the cell
        }
    }
    return rows;
}

} // namespace

TEST_F(ExportFixture, CsvRoundTripKeepsCommasQuotesAndLineBreaks) {
    EXPECT_EQ(ExportTable(data, columns, TExportFormat::Csv, Path("out.csv")), 3);
    const QString text = ReadUtf8(Path("out.csv"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("编号,\"品名,规格\",数量\r\n")));
    EXPECT_EQ(ParseCsv(text), Expected());
}

TEST_F(ExportFixture, XlsxRoundTripHasCaptionRowThenRecordsAsText) {
    EXPECT_EQ(ExportTable(data, columns, TExportFormat::Excel, Path("out.xlsx")), 3);
    QList<QStringList> expected = Expected();
    expected[3].removeLast(); // an empty text is written as no cell at all
    EXPECT_EQ(ReadXlsx(Path("out.xlsx")), expected);
    // Every cell carries the text number format.
    EXPECT_TRUE(ZipEntry(Path("out.xlsx"), "xl/styles.xml").contains("formatCode=\"@\""));
}

TEST_F(ExportFixture, TextFileEndsEveryValueWithATab) {
    ExportTable(data, columns, TExportFormat::Text, Path("out.txt"));
    const QStringList lines = ReadUtf8(Path("out.txt")).split("\r\n");
    EXPECT_EQ(lines[0], QStringLiteral("编号\t品名,规格\t数量\t"));
    EXPECT_EQ(lines[1], QStringLiteral("A001\t红色,\"特价\"布料\t12.50\t"));
}

TEST_F(ExportFixture, HtmlEscapesTextOneCellPerLine) {
    ExportTable(data, columns, TExportFormat::Html, Path("out.html"));
    const QStringList lines = ReadUtf8(Path("out.html")).split("\r\n");
    EXPECT_EQ(lines.mid(0, 2), QStringList({"<html>", "<head>"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("<td nowrap>编号&nbsp;</td>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<td nowrap>第一行\n第二行 &lt;b&gt;&amp;&nbsp;</td>")));
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"</table>", "</body>", "</html>", ""}));
}

TEST_F(ExportFixture, ZeroRecordsWriteOnlyTheHeader) {
    data.EmptyDataSet();
    for (auto format : {TExportFormat::Csv, TExportFormat::Text}) {
        EXPECT_EQ(ExportTable(data, columns, format, Path("empty")), 0);
        EXPECT_EQ(ReadUtf8(Path("empty")).count("\r\n"), 1);
    }
    EXPECT_EQ(ExportTable(data, columns, TExportFormat::Excel, Path("empty.xlsx")), 0);
    EXPECT_EQ(ReadXlsx(Path("empty.xlsx")).size(), 1);
}

TEST_F(ExportFixture, ExportLeavesTheCursorWhereItWas) {
    data.SetRecNo(1);
    ExportTable(data, columns, TExportFormat::Csv, Path("out.csv"));
    EXPECT_EQ(data.RecNo(), 1);
}

TEST_F(ExportFixture, UnwritableFileThrows) {
    EXPECT_THROW(ExportTable(data, columns, TExportFormat::Csv, Path("no/such/dir/out.csv")), Exception);
    EXPECT_THROW(ExportTable(data, columns, TExportFormat::Excel, Path("no/such/dir/out.xlsx")), Exception);
}
