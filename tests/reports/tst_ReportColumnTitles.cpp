// Column titles of printed lists: labels "期初结存|数量" print in two rows, as the grids show them.

#include "ReportFixtures.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TReportExport.h"
#include "reports/TReportPainter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the first band of the given kind on the first page; a missing band throws, so the test
// fails instead of reading on.
const TPreparedBand& FirstBand(const TPreparedReport& r, TBandKind kind) {
    for (const TPreparedBand& b : r.Pages[0].Bands)
        if (b.Kind == kind) return b;
    throw std::runtime_error("no such band");
}

// One row of a data set whose columns carry the labels given (numbers, then a text column last).
std::unique_ptr<TDataSet> LabelledData(const QStringList& labels) {
    auto ds = std::make_unique<TDataSet>();
    QVariantList row;
    // Each label becomes a float field F0, F1 and so on, and the single row holds 1, 2 and so on,
    // so a column's position in the printed row matches its label's index.
    for (int i = 0; i < labels.size(); ++i) {
        ds->Add<TFloatField>(QStringLiteral("F%1").arg(i))->DisplayLabel = labels[i];
        row << double(i + 1);
    }
    ds->Open();
    ds->AppendRecord(row);
    return ds;
}

// Builds a report over the one data set with the given template and returns the prepared pages.
TPreparedReport PrintList(TDataSet* data, const TReportTemplate& t) {
    TProjRep rep;
    rep.AddDataSets({data});
    rep.Template() = t;
    return rep.Prepare();
}

QString Describe(const TPreparedItem& i) {
    // Gives the text, then the left and top, then the width and height of the item's rectangle, so
    // whole title layouts compare as strings.
    return QStringLiteral("%1 @%2,%3 %4x%5").arg(i.Object.Text).arg(i.Rect.left()).arg(i.Rect.top()).arg(i.Rect.width()).arg(i.Rect.height());
}

struct TitlesCase {
    QStringList labels;
    // Title cells as "text: first column-last column, rows" (rows "upper", "lower" or "both").
    QStringList cells;
};

}  // namespace

TEST(ReportColumnTitles, SharedUpperPartsSpanTheirColumnsAndOtherLabelsTakeBothRows) {
    const QList<TitlesCase> cases = {
        {{"期初结存|数量", "期初结存|金额", "本期|销售", "备注"},
         {"期初结存: 0-1, upper", "数量: 0-0, lower", "金额: 1-1, lower", "本期: 2-2, upper", "销售: 2-2, lower",
          "备注: 3-3, both"}},
        // the same upper part apart is two cells; a label before any two-level one is tall too
        {{"客户", "本期|收款", "备注", "本期|付款"},
         {"客户: 0-0, both", "本期: 1-1, upper", "收款: 1-1, lower", "备注: 2-2, both", "本期: 3-3, upper",
          "付款: 3-3, lower"}},
        // neighbours with different upper parts do not merge
        {{"本期|收款", "期末|收款"}, {"本期: 0-0, upper", "收款: 0-0, lower", "期末: 1-1, upper", "收款: 1-1, lower"}},
    };
    for (const TitlesCase& c : cases) {
        SCOPED_TRACE(c.labels.join(", ").toStdString());
        auto data = LabelledData(c.labels);
        const TPreparedReport r = PrintList(data.get(), ListTemplate("列表"));
        const TPreparedBand& header = FirstBand(r, TBandKind::ColumnHeader);
        const TPreparedBand& row = FirstBand(r, TBandKind::MasterData);
        // One printed item per label, so row.Items[col] is the cell of column col.
        ASSERT_EQ(row.Items.size(), c.labels.size());
        EXPECT_DOUBLE_EQ(header.Height, 14);   // two rows of the designed 7 mm
        // The first data row starts right under the two-row header.
        EXPECT_DOUBLE_EQ(row.Top, header.Top + header.Height);
        // The boundary between the upper and lower title rows, halfway down the header.
        const double middle = header.Top + header.Height / 2;
        QStringList cells;
        for (const TPreparedItem& i : header.Items) {
            int first = -1, last = -1;
            // A title cell's first column is the one whose left edge it shares, and its last is
            // the one whose right edge it shares. For 期初结存 over two columns, its left matches
            // column 0 and its right matches column 1, giving 0-1.
            for (int col = 0; col < row.Items.size(); ++col) {
                if (qAbs(row.Items[col].Rect.left() - i.Rect.left()) < 1e-6) first = col;
                if (qAbs(row.Items[col].Rect.right() - i.Rect.right()) < 1e-6) last = col;
            }
            // A cell that matches none of the three row patterns keeps its full description, so
            // the mismatch shows in the failure text.
            QString rows = QStringLiteral("? ") + Describe(i);
            if (i.Rect.top() == header.Top && i.Rect.bottom() == header.Top + header.Height) rows = "both";
            else if (i.Rect.top() == header.Top && qAbs(i.Rect.bottom() - middle) < 1e-6) rows = "upper";
            else if (qAbs(i.Rect.top() - middle) < 1e-6 && i.Rect.bottom() == header.Top + header.Height) rows = "lower";
            // Cells are collected in the header's item order, which the expected lists must
            // therefore follow.
            cells << QStringLiteral("%1: %2-%3, %4").arg(i.Object.Text).arg(first).arg(last).arg(rows);
            // Every title, whether it takes one row or two, is centred horizontally.
            EXPECT_TRUE(i.Object.Align & Qt::AlignHCenter) << i.Object.Text.toStdString();
        }
        EXPECT_EQ(cells, c.cells);
        // No printed text keeps the bar that separates the two parts of a label.
        for (const QString& text : r.Texts()) EXPECT_FALSE(text.contains(u'|')) << text.toStdString();
    }
}

TEST(ReportColumnTitles, TwoRowTitlesRepeatOnEveryPageAndReadBackWithoutTheBar) {
    auto data = LabelledData({"期初结存|数量", "期初结存|金额", "本期|销售", "备注"});
    // Eighty more rows force the list past one page.
    for (int i = 0; i < 80; ++i) data->AppendRecord({1.0, 2.0, 3.0, 4.0});
    const TPreparedReport r = PrintList(data.get(), ListTemplate("列表"));
    ASSERT_GE(r.Pages.size(), 2);
    // Each page repeats the header band exactly once, at the full two-row height.
    for (const TPreparedPage& p : r.Pages) {
        int titles = 0;
        for (const TPreparedBand& b : p.Bands)
            if (b.Kind == TBandKind::ColumnHeader) {
                ++titles;
                EXPECT_DOUBLE_EQ(b.Height, 14);
            }
        EXPECT_EQ(titles, 1);
    }
    QTemporaryDir dir;
    ExportPdf(r, dir.filePath("list.pdf"));
    const QString text = PdfText(dir.filePath("list.pdf"));
    // The PDF text is read back with pdftotext; an empty result is taken to mean the tool is
    // missing, and the rest of the test is skipped.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_FALSE(text.contains(u'|'));
    // One upper title per page: 期初结存 prints once over both of its columns, and 数量 prints once in
    // the lower row.
    EXPECT_EQ(text.count(QStringLiteral("期初结存")), int(r.Pages.size()));
    EXPECT_EQ(text.count(QStringLiteral("数量")), int(r.Pages.size()));
}

// Spreadsheets get the two title rows with each text over the column of its figures; RTF a
// paragraph per title row, the lower one tabbed to its first column.
TEST(ReportColumnTitles, ExportsTwoTitleRowsOverTheirColumns) {
    auto data = LabelledData({"客户", "本期|收款", "本期|付款", "备注"});
    const TPreparedReport r = PrintList(data.get(), ListTemplate("列表"));
    // ReportRows gives the report as rows of cell values; the title rows are found by the label 客户
    // in column 0.
    const QList<QVariantList> rows = ReportRows(r);
    const auto upper = std::find_if(rows.begin(), rows.end(), [](const QVariantList& row) { return row.value(0) == "客户"; });
    ASSERT_NE(upper, rows.end());
    ASSERT_GE(rows.end() - upper, 3);
    // The upper row puts 本期 over the first of its two columns and leaves the second empty, and
    // single-row labels such as 备注 appear only in this row.
    EXPECT_EQ(upper[0], QVariantList({"客户", "本期", QVariant(), "备注"}));
    // The lower row has no cell for 客户 and stops after the last two-level column, so it holds
    // three values.
    EXPECT_EQ(upper[1], QVariantList({QVariant(), "收款", "付款"}));
    // Next comes the data row, with the values 1 to 4 that LabelledData gave.
    EXPECT_EQ(upper[2], QVariantList({1.0, 2.0, 3.0, 4.0}));

    QTemporaryDir dir;
    ExportRtf(r, dir.filePath("list.rtf"));
    QFile rtf(dir.filePath("list.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QList<QByteArray> paragraphs = rtf.readAll().split('\n');
    const QByteArray shou = "\\u25910?\\u27454?";   // 收款
    const auto lower = std::find_if(paragraphs.begin(), paragraphs.end(), [&](const QByteArray& p) { return p.contains(shou); });
    ASSERT_NE(lower, paragraphs.end());
    EXPECT_FALSE(lower->contains("\\u23458?")) << lower->toStdString();   // 客 stays in the upper row
    // The lower paragraph starts with a tab to reach the first two-level column, then gives the
    // title in bold at \fs18, which is 9 points in half-point units.
    EXPECT_TRUE(lower->contains(" \\tab \\fs18\\b " + shou)) << lower->toStdString();
}

// Lists whose labels have no bar print their titles exactly as they did before two-row titles.
TEST(ReportColumnTitles, LabelsWithoutABarKeepTheirOneRowOfTitles) {
    auto data = ListData(2);
    const TPreparedReport r = PrintList(data.get(), ListTemplate("商品列表"));
    const TPreparedBand& header = FirstBand(r, TBandKind::ColumnHeader);
    QStringList cells;
    for (const TPreparedItem& i : header.Items) cells << Describe(i);
    // Four cells 7 mm high stand side by side from the 10 mm margin, each starting where the last
    // ends; for example, 10 + 52.7778 = 62.7778.
    EXPECT_EQ(cells, QStringList({"编码 @10,32 52.7778x7", "名称 @62.7778,32 52.7778x7", "类别 @115.556,32 52.7778x7",
                                  "数量 @168.333,32 31.6667x7"}));
    EXPECT_DOUBLE_EQ(header.Height, 7);
    for (const TPreparedItem& i : header.Items) {
        EXPECT_TRUE(i.Object.Font.Bold);
        EXPECT_EQ(i.Object.Fill, QColor(0xE8, 0xE8, 0xE8));
        EXPECT_EQ(i.Object.Frame, int(FrameAll));
        EXPECT_EQ(i.Object.Align, Qt::AlignCenter);
        EXPECT_TRUE(i.Object.Stretch);
    }
}

// The receivables and payables summaries of a few partners on their landscape pages, saved where
// TRADEBOOK_SCREENSHOT_DIR points (docs/screenshots when refreshing them). An exact 0 is left
// empty, as the summaries do.
TEST(ReportColumnTitles, PartnerSummaryPagesPrintTheirMovementsUnderOneHeading) {
    struct Side {
        const char* title;
        QList<std::pair<QString, int>> partnerColumns;   // label and display width
        QStringList moneyLabels;
        QList<QVariantList> rows;
        const char* file;
    };
    // none leaves a cell without a value.
    const QVariant none;
    const QList<Side> sides = {
        {"应收汇总表",
         {{"客户名称", 20}, {"客户地址", 20}, {"客户电话", 13}, {"客户税号", 13}, {"联系人", 8}},
         {"期初金额", "本期|销售", "本期|退货", "本期|收款", "本期|预收", "本期|折扣", "本期|其他应收", "期末结余"},
         {{"上海华联商厦", "上海市南京东路 800 号", "63224466", none, "王经理", 1200.0, 3469.0, -120.0, 2000.0, none,
           -9.0, 150.0, 2690.0},
          {"客户乙", "杭州市延安路 1 号", "88888888", none, "李", none, 780.0, none, none, 500.0, none, none, 280.0},
          {"北京百货大楼", "北京市王府井大街 255 号", "65126677", none, "赵", 234567.89, none, none, 100000.0,
           none, none, none, 134567.89}},
         "receivables-summary-printed-with-two-row-titles.png"},
        {"应付汇总表",
         {{"供应商", 24}},
         {"期初结余", "本期|采购", "本期|退货", "本期|付款", "本期|折扣", "本期|预付", "本期|其他应付", "期末结余"},
         {{"供应商甲", 500.0, 1000.0, 100.0, 540.0, 10.0, 100.0, 30.0, 780.0},
          {"宁波日用品批发公司", none, 86420.5, none, 80000.0, 20.5, none, none, 6400.0}},
         "payables-summary-printed-with-two-row-titles.png"},
    };
    QTemporaryDir temp;
    // Images go to the folder TRADEBOOK_SCREENSHOT_DIR names, or otherwise to a temporary folder
    // that is removed with the test.
    const QDir folder(qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path()));
    for (const Side& side : sides) {
        SCOPED_TRACE(side.title);
        TDataSet data;
        int n = 0;
        // Text columns are named P1 onward, and money columns continue the same counter, so every
        // field name is unique.
        for (const auto& [label, width] : side.partnerColumns) {
            TField* f = data.Add<TWideStringField>(QStringLiteral("P%1").arg(++n));
            f->DisplayLabel = label;
            f->DisplayWidth = width;
        }
        for (const QString& label : side.moneyLabels) {
            TField* f = data.Add<TCurrencyField>(QStringLiteral("M%1").arg(++n));
            f->DisplayLabel = label;
            f->DisplayWidth = 13;
        }
        data.Open();
        for (const QVariantList& row : side.rows) data.AppendRecord(row);
        TProjRep rep;
        rep.AddDataSets({&data});
        rep.Template() = WideListTemplate(QString::fromUtf8(side.title));
        const TPreparedReport r = rep.Prepare();
        // These few partners must fit on one page.
        ASSERT_EQ(r.Pages.size(), 1);
        const TPreparedBand& header = FirstBand(r, TBandKind::ColumnHeader);
        // All 本期 labels are neighbours, so they merge into a single upper title.
        EXPECT_EQ(r.Texts().count(QStringLiteral("本期")), 1);
        // every title cell stays inside the header band and the printable width
        for (const TPreparedItem& i : header.Items) {
            EXPECT_GE(i.Rect.top(), header.Top - 1e-6);
            EXPECT_LE(i.Rect.bottom(), header.Top + header.Height + 1e-6);
            // The right edge stays within the page width less a 10 mm margin.
            EXPECT_LE(i.Rect.right(), r.Pages[0].Width - 10 + 1e-6);
        }
        // Renders the first page and saves it under the side's file name; a failed save fails the
        // test.
        EXPECT_TRUE(ReportPageImage(r.Pages[0], 100).save(folder.filePath(side.file)));
    }
}
