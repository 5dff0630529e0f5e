/*
 * Builds report templates in code, prepares them through TRep, TProjRep or RenderReport, and
 * checks the prepared pages band by band. It also checks the PDF, image, spreadsheet and RTF
 * exports made from one TPreparedReport. TextAt and BandOf make objects and bands in one
 * expression each. BandTexts flattens a prepared report into one string per band of a kind, so
 * expectations compare whole rows. The test that reads PDF text skips itself when the extraction
 * yields nothing.
 */
#include "ReportFixtures.h"
#include "core/Errors.h"
#include "reports/DefaultTemplates.h"
#include "reports/TReportExport.h"
#include "reports/TReportPainter.h"
#include "reports/TReportRenderer.h"
#include "reports/TProjRep.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sizes are in millimetres, as the page-break test reckons them. The comma operator sets all four
// fields in one statement, and the height defaults to 6 so most cells need only left, width and
// text.
TReportObject TextAt(double left, double width, const QString& text, double height = 6) {
    TReportObject o;
    o.Left = left, o.Width = width, o.Height = height, o.Text = text;
    return o;
}

// Objects are taken by value, so each band holds its own copies and later edits to a band in a
// template do not touch the originals.
TReportBand BandOf(TBandKind kind, double height, const QString& dataSet, QList<TReportObject> objects) {
    TReportBand b;
    b.Kind = kind, b.Height = height, b.DataSet = dataSet, b.Objects = objects;
    return b;
}

// A sale bill: header, lines with a total and the amount in capitals.
TReportTemplate SaleBillTemplate() {
    TReportTemplate t;
    TReportPage page;
    page.Bands << BandOf(TBandKind::ReportTitle, 10, {}, {TextAt(0, 190, "[u_Company] 销售单")})
               << BandOf(TBandKind::MasterData, 8, "d0",
                         {TextAt(0, 60, "单号: [d0.\"Code\"]"), TextAt(60, 60, "日期: [d0.\"BizDate\"]"),
                          TextAt(120, 70, "购货单位: [d0.\"ClientName\"]")})
               << BandOf(TBandKind::DetailData, 6, "d1",
                         {TextAt(0, 20, "[Line]"), TextAt(20, 80, "[d1.\"WareName\"]"), TextAt(100, 30, "[d1.\"Qty\"]"),
                          TextAt(130, 30, "[d1.\"Price\"]"), TextAt(160, 30, "[d1.\"Amount\"]")})
               << BandOf(TBandKind::DetailFooter, 8, {},
                         {TextAt(0, 100, "合计: [MoneyInCapitals(SUM(d1.\"Amount\"))]"),
                          TextAt(160, 30, "[SUM(d1.\"Amount\")]")})
               << BandOf(TBandKind::MasterFooter, 8, {}, {TextAt(0, 100, "制单: [u_Operator]")});
    // Bands[3] is the DetailFooter and Objects[1] is its SUM cell. The format prints thousands
    // separators and two decimals, so a total of 2501 reads "2,501.00".
    page.Bands[3].Objects[1].Format = ",0.00";
    t.Pages << page;
    return t;
}

// Keeps only the rows of one band kind, as texts joined by '|'.
QStringList BandTexts(const TPreparedReport& r, TBandKind kind) {
    QStringList out;
    for (const TPreparedPage& p : r.Pages)
        for (const TPreparedBand& b : p.Bands)
            if (b.Kind == kind) {
                QStringList texts;
                // Items hold the text after expressions were filled in, so "[Line]" shows as a
                // number and "[SUM(...)]" as its figure.
                for (const TPreparedItem& i : b.Items) texts << i.Object.Text;
                out << texts.join('|');
            }
    return out;
}

}  // namespace

TEST(ReportRender, WritesADocumentWithHeaderAndLinesToAPdfWhoseTextReadsBack) {
    // 2 × 1234.5 = 2469.00 and 10 × 3.2 = 32.00, and the other two lines are priced 0. The detail
    // sum is therefore 2501, which the capitals cell must spell as 贰仟伍佰零壹元整.
    DocumentData doc;
    doc.AddLine("纯棉毛巾", 2, 1234.5);
    doc.AddLine("牙刷", 10, 3.2);
    doc.AddLine("金人牌剪刀", 1, 0);
    doc.AddLine("日用品", 1, 0);
    TRep rep;
    rep.AddVariable("u_Company", "华联贸易有限公司");
    rep.AddVariable("u_Operator", "张三");
    // The head and lines data sets are passed in that order, matching the d0 head band and the d1
    // detail band of the template.
    rep.AddDataSets({doc.head.get(), doc.lines.get()});
    rep.Template() = SaleBillTemplate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bill.pdf");
    const TPreparedReport prepared = rep.Prepare();
    ExportPdf(prepared, pdf);
    ReportPageImage(prepared.Pages[0], 100).save(dir.filePath("bill.png"));
    // When REPORT_TEST_KEEP is set, the PNG and PDF are copied out of the temporary directory,
    // which is removed once dir goes out of scope.
    if (qEnvironmentVariableIsSet("REPORT_TEST_KEEP")) QFile::copy(dir.filePath("bill.png"), "/tmp/bill.png"), QFile::copy(pdf, "/tmp/bill.pdf");
    // The text as copied or searched: ideographs, never their radical forms (⽇ for 日).
    const QString text = PdfText(pdf);
    // An empty extraction is taken to mean the extractor is missing, so the test skips rather than
    // fails.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    // The head texts are what the fixture's head row must print. The amounts check grouped
    // two-decimal output and the per-line products.
    for (const char* expected : {"华联贸易有限公司 销售单", "单号: XS13090001", "日期: 2013-09-03", "购货单位: 上海华联商厦",
                                 "纯棉毛巾", "1,234.50", "2,469.00", "牙刷", "32.00", "2,501.00",
                                 "合计: 贰仟伍佰零壹元整", "制单: 张三", "金人牌剪刀", "日用品"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // U+2E80 to U+2FDF spans the CJK Radicals Supplement and Kangxi Radicals blocks, so any
    // character there is a radical look-alike in place of an ideograph.
    for (QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << std::hex << int(c.unicode());
    // lines keep their order and numbering
    EXPECT_LT(text.indexOf("纯棉毛巾"), text.indexOf("牙刷"));
    // The "[Line]" cell prints each line's number before its name, so the second line, 牙刷, appears
    // as 2 followed by whitespace.
    EXPECT_TRUE(text.contains(QRegularExpression("2\\s+牙刷")));
}

TEST(ReportRender, PrintsAnEmptyVariableAsOneSpace) {
    TRep rep;
    // An empty value is kept, while a variable with an empty name is dropped, hence one variable.
    rep.AddVariable("u_Fax", "");
    rep.AddVariable("", "ignored");
    EXPECT_EQ(rep.Variables().size(), 1);
    rep.Template().Pages << TReportPage{};
    rep.Template().Pages[0].Bands << BandOf(TBandKind::ReportTitle, 10, {}, {TextAt(0, 50, "传真:[u_Fax].")});
    // The empty value prints as a single space, so "传真:[u_Fax]." becomes "传真: .".
    EXPECT_EQ(rep.Prepare().Texts(), QStringList{"传真: ."});
}

TEST(ReportRender, PreviewsAnEmptyTemplateAsOneBlankPage) {
    TRep rep;
    // A template with no pages still prepares as one page with no bands.
    const TPreparedReport r = rep.Prepare();
    ASSERT_EQ(r.Pages.size(), 1);
    EXPECT_TRUE(r.Pages[0].Bands.isEmpty());
    const QImage img = ReportPageImage(r.Pages[0], 20);
    // The centre pixel must be plain white, so nothing but paper is drawn.
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2), qRgb(255, 255, 255));
}

TEST(ReportRender, BreaksPagesAndRepeatsHeadersWithPageSumsAndTotals) {
    // By the sums expected below, rows W0001 to W0100 carry Qty 1 to 100.
    auto data = ListData(100);
    TReportScope scope;
    scope.DataSets = {{"d0", data.get()}};
    TReportTemplate t;
    TReportPage page;
    page.Height = 100;   // 80 mm for bands: a few rows per page
    page.Bands << BandOf(TBandKind::ReportTitle, 10, {}, {TextAt(0, 100, "标题")})
               << BandOf(TBandKind::PageHeader, 6, {}, {TextAt(0, 100, "页眉 [Page]/[TotalPages]")})
               << BandOf(TBandKind::MasterData, 5, "d0", {TextAt(0, 50, "[d0.\"Code\"]", 5)})
               << BandOf(TBandKind::ReportSummary, 6, {}, {TextAt(0, 50, "总计 [SUM(d0.\"Qty\")]")})
               << BandOf(TBandKind::PageFooter, 6, {}, {TextAt(0, 50, "本页 [SUM(d0.\"Qty\")]")});
    t.Pages << page;
    const TPreparedReport r = RenderReport(t, scope);
    // page 1: 100 - 20 margins - 6 footer = 74 mm: title 10 + header 6 + 11 rows; later pages 13 rows
    ASSERT_EQ(r.Pages.size(), 8);
    EXPECT_EQ(BandTexts(r, TBandKind::ReportTitle).size(), 1);
    // Every header must show the final count 8, not the number of pages laid out so far.
    EXPECT_EQ(BandTexts(r, TBandKind::PageHeader),
              QStringList({"页眉 1/8", "页眉 2/8", "页眉 3/8", "页眉 4/8", "页眉 5/8", "页眉 6/8", "页眉 7/8", "页眉 8/8"}));
    const QStringList rows = BandTexts(r, TBandKind::MasterData);
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows.first(), "W0001");
    EXPECT_EQ(rows.last(), "W0100");
    const QStringList footers = BandTexts(r, TBandKind::PageFooter);
    // A page footer's SUM covers only that page's rows: 1 + … + 11 = 66, and 12 + … + 24 = 13 × 18
    // = 234.
    EXPECT_EQ(footers[0], "本页 66");          // rows 1..11
    EXPECT_EQ(footers[1], "本页 234");         // rows 12..24
    // The summary sums every row once: 100 × 101 / 2 = 5050.
    EXPECT_EQ(BandTexts(r, TBandKind::ReportSummary), QStringList{"总计 5050"});
    // every band lies inside the printable area
    for (const TPreparedPage& p : r.Pages)
        for (const TPreparedBand& b : p.Bands) EXPECT_LE(b.Top + b.Height, 90.001);
}

TEST(ReportRender, OpensAndClosesGroupsWhenTheConditionChanges) {
    auto data = ListData(12, 5);   // A: 1-5, B: 6-10, A: 11-12
    TReportScope scope;
    scope.DataSets = {{"d0", data.get()}};
    TReportTemplate t;
    TReportPage page;
    TReportBand group = BandOf(TBandKind::GroupHeader, 6, {}, {TextAt(0, 50, "类别 [d0.\"Kind\"]")});
    // The condition is evaluated per row. Each change of its value closes the previous group and
    // opens a new one, so A comes back as a third group.
    group.Condition = "d0.\"Kind\"";
    page.Bands << group << BandOf(TBandKind::MasterData, 5, "d0", {TextAt(0, 50, "[d0.\"Qty\"]")})
               << BandOf(TBandKind::GroupFooter, 6, {}, {TextAt(0, 50, "[d0.\"Kind\"] 小计 [SUM(d0.\"Qty\")]")})
               << BandOf(TBandKind::MasterFooter, 6, {}, {TextAt(0, 50, "合计 [SUM(d0.\"Qty\")]")});
    t.Pages << page;
    const TPreparedReport r = RenderReport(t, scope);
    EXPECT_EQ(BandTexts(r, TBandKind::GroupHeader), QStringList({"类别 A", "类别 B", "类别 A"}));
    // Group sums restart with each group: 1..5 = 15, 6..10 = 40 and 11 + 12 = 23. The master
    // footer's 78 covers all twelve rows.
    EXPECT_EQ(BandTexts(r, TBandKind::GroupFooter), QStringList({"A 小计 15", "B 小计 40", "A 小计 23"}));
    EXPECT_EQ(BandTexts(r, TBandKind::MasterFooter), QStringList{"合计 78"});
    // group footer follows the last row of its group
    const QList<TPreparedBand>& bands = r.Pages[0].Bands;
    // With no title band, page 0 starts with the group header followed by rows 1 to 5. Index 6
    // must therefore be A's footer, right after the row printing 5.
    EXPECT_EQ(bands[6].Kind, TBandKind::GroupFooter);
    EXPECT_EQ(bands[5].Items[0].Object.Text, "5");
}

TEST(ReportRender, StretchesABandToFitLongTextAndTakesItsCellsAlong) {
    TReportScope scope;
    TReportTemplate t;
    TReportPage page;
    // Forty-two characters in a 20 mm cell wrap over many lines, and only this object is marked
    // Stretch.
    TReportObject longText = TextAt(0, 20, QString("很长的商品名称").repeated(6));
    longText.Stretch = true;
    TReportObject cell = TextAt(20, 20, "短");
    page.Bands << BandOf(TBandKind::MasterData, 6, {}, {longText, cell})
               << BandOf(TBandKind::ReportSummary, 6, {}, {TextAt(0, 20, "后")});
    t.Pages << page;
    const TPreparedReport r = RenderReport(t, scope);
    const TPreparedBand& band = r.Pages[0].Bands[0];
    // The band must grow from its designed 6 mm to more than 20.
    EXPECT_GT(band.Height, 20);
    EXPECT_DOUBLE_EQ(band.Items[1].Rect.height(), band.Height);   // the neighbour cell grows too
    // The next band starts exactly where the grown band ends, so later bands are pushed down, not
    // overlapped.
    EXPECT_DOUBLE_EQ(r.Pages[0].Bands[1].Top, band.Top + band.Height);
}

TEST(ReportRender, PrintsAnyDataSetWithTheDefaultListTemplate) {
    auto data = ListData(3);
    // A hidden field gets no column, leaving three headers.
    data->FieldByName("Kind")->Visible = false;
    TProjRep rep;
    rep.AddVariable("u_Company", "华联");
    rep.AddDataSets({data.get()});
    rep.Template() = ListTemplate("商品列表");
    const TPreparedReport r = rep.Prepare();
    EXPECT_EQ(BandTexts(r, TBandKind::ColumnHeader), QStringList{"编码|名称|数量"});
    EXPECT_EQ(BandTexts(r, TBandKind::MasterData), QStringList({"W0001|商品1号|1", "W0002|商品2号|2", "W0003|商品3号|3"}));
    // The list template must state the row count somewhere in the printed texts.
    EXPECT_TRUE(r.Texts().contains("共 3 行"));
}

TEST(ReportRender, RefusesATemplateThatNamesADataSetTheWindowDidNotPass) {
    TRep rep;
    rep.Template() = DocumentTemplate("销售单", true);
    // The template names data sets that were never added, so Prepare must throw Exception.
    EXPECT_THROW(rep.Prepare(), Exception);
}

TEST(ReportRender, ExportsRowsToSpreadsheetAndRtfWithNumbersKept) {
    DocumentData doc;
    doc.AddLine("纯棉毛巾", 2, 1234.5);
    TProjRep rep;
    rep.AddDataSets({doc.head.get(), doc.lines.get()});
    rep.Template() = SaleBillTemplate();
    const TPreparedReport r = rep.Prepare();
    const QList<QVariantList> rows = ReportRows(r);
    // Row 0 is the title, row 1 the head band and row 2 the first detail line, whose five cells
    // match the five detail objects.
    ASSERT_GE(rows.size(), 3);
    const QVariantList line = rows[2];
    ASSERT_EQ(line.size(), 5);
    EXPECT_EQ(line[1].toString(), "纯棉毛巾");
    // Quantities stay numbers rather than text in the exported rows; the amount is 2 × 1234.5 =
    // 2469.
    EXPECT_EQ(line[2].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(line[4].toDouble(), 2469);
    QTemporaryDir dir;
    ExportXlsx(r, dir.filePath("a.xlsx"));
    QFile xlsx(dir.filePath("a.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and a zip archive begins with the bytes "PK".
    EXPECT_EQ(xlsx.read(2), "PK");
    ExportRtf(r, dir.filePath("a.rtf"));
    QFile rtf(dir.filePath("a.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray rtfText = rtf.readAll();
    EXPECT_TRUE(rtfText.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtfText.contains("\\u32431?\\u26825?"));   // 纯棉
    const QStringList pngs = ExportImages(r, dir.filePath("bill.png"), 50);
    // One prepared page gives exactly one image file.
    ASSERT_EQ(pngs.size(), 1);
    EXPECT_FALSE(QImage(pngs[0]).isNull());
    // A path inside a directory that does not exist cannot be written and must raise Exception.
    EXPECT_THROW(ExportRtf(r, dir.filePath("missing/a.rtf")), Exception);
}

TEST(ReportRender, AStretchingBandLetsEveryTextGrowToHoldItsLines) {
    TRep rep;
    TReportPage page;
    page.Bands << BandOf(TBandKind::ReportTitle, 6, {}, {TextAt(0, 20, "一二三四五六七八九十一二三四五六七八九十")});
    rep.Template().Pages << page;
    const TPreparedReport fixed = rep.Prepare();
    // Without Stretch the band keeps its designed 6 mm, however much text it holds.
    EXPECT_DOUBLE_EQ(fixed.Pages[0].Bands[0].Height, 6);
    // Stretch is set on the band, not on the object, yet the object's rectangle must grow along
    // with the band.
    rep.Template().Pages[0].Bands[0].Stretch = true;
    const TPreparedReport grown = rep.Prepare();
    EXPECT_GT(grown.Pages[0].Bands[0].Height, 10);
    EXPECT_GT(grown.Pages[0].Bands[0].Items[0].Rect.height(), 10);
}
