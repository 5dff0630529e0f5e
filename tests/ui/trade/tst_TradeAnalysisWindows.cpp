// The purchase and sales report and summary windows on the hand-worked firm: running a
// report, opening a row's document, printing with the report's group, the summary's periods,
// caption and layout key, its chart, and the refusal to print before a summary. Screenshots
// of both kinds of window on the demonstration firm, with their chart labels whole.

#include "trade/AnalysisFixture.h"

#include "core/TCompany.h"
#include "core/TDisplaySettings.h"
#include "data/DatabaseCreator.h"
#include "trade/TCrossTab.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/support/EscapeKeys.h"
#include "ui/trade/TBuyReportsFrm.h"
#include "ui/trade/TBuySumFrm.h"
#include "ui/trade/TCrossTabChart.h"
#include "ui/trade/TSaleReportsFrm.h"
#include "ui/trade/TSaleSumFrm.h"
#include "ui/trade/TTradeBillFrm.h"
#include "ui/trade/TTradeConditionsFra.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct PrintCall {
    int rows = -1, group = -1;
};

// Catches what the windows hand to the report component.
PrintCall& CatchPrinting() {
    static PrintCall call;
    call = {};
    SetBillPrinter([](const QList<TDataSet*>& sets, int group) {
        call = {sets.value(0)->RecordCount(), group};
        EXPECT_EQ(sets.size(), 2); // the rows, then the condition row
    });
    return call;
}

QString ScreenshotPath(const QString& name, const QTemporaryDir& temp) {
    const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// The chart's texts that the chart cut short to fit ("..."), as drawn.
QStringList CutTexts(const TCrossTabChart& chart) {
    QStringList cut;
    for (const QGraphicsItem* item : chart.scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible()) {
            const QString shown = text->toPlainText();
            if (shown.endsWith(QStringLiteral("...")) || shown.endsWith(QChar(0x2026))) cut << shown;
        }
    return cut;
}

} // namespace

using TradeAnalysisWindows = AnalysisTest;

TEST_P(TradeAnalysisWindows, PurchaseReportsRunOpenTheRowsDocumentAndPrintWithTheReportsGroup) {
    QList<int> opened;
    TBuyReportsFrm frm([&opened](QWidget*, int id) {
        opened << id;
        return true;
    });
    frm.show();
    // "付款汇总表" without conditions (the window starts from this month): every purchase with
    // its balance.
    EXPECT_TRUE(frm.Conditions1->dtpBegin1->Checked());
    frm.btnReset1->click();
    frm.ChooseReport(2);
    frm.btnFind1->click();
    EXPECT_EQ(frm.Data()->RecordCount(), 4);
    EXPECT_EQ(frm.Grid()->Tag, 252);
    EXPECT_EQ(frm.Grid()->FooterText(frm.Data()->FieldByName(QStringLiteral("BalanceFund"))).toDouble(), -36.0); // -50 + 0 + 4 + 10
    frm.Data()->SetRecNo(1);
    EXPECT_TRUE(frm.OpenDocument());
    EXPECT_EQ(opened, QList<int>{1});

    PrintCall& printed = CatchPrinting();
    frm.Print();
    EXPECT_EQ(printed.group, 47);
    EXPECT_EQ(printed.rows, 4);

    // The supplier picked in the conditions narrows the details; day sums open no document.
    frm.ChooseReport(0);
    frm.Conditions1->lkpPartner1->SelectById(2);
    QTest::keyClick(frm.cmbReport1, Qt::Key_Return); // Return that no control takes: as "查询"
    EXPECT_EQ(frm.Data()->RecordCount(), 2);
    frm.ChooseReport(3);
    frm.btnFind1->click();
    EXPECT_FALSE(frm.OpenDocument());
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(TradeAnalysisWindows, EscapeClosesTheReportAndSummaryWindowsOnceAnOpenListOrCalendarIsShut) {
    auto reports = [](TTradeReportsFrm* frm) {
        ExpectEscapeShutsAPopupThenTheWindow(frm, frm->cmbReport1, frm->Conditions1->dtpBegin1);
    };
    auto summary = [](TTradeSumFrm* frm) {
        ExpectEscapeShutsAPopupThenTheWindow(frm, frm->cmbObject1, frm->Conditions1->dtpBegin1);
    };
    const QList<std::pair<const char*, std::function<void()>>> cases{
        {"purchase reports", [&] { reports(new TBuyReportsFrm({})); }},
        {"sales reports", [&] { reports(new TSaleReportsFrm({})); }},
        {"purchase summary", [&] { summary(new TBuySumFrm); }},
        {"sales summary", [&] { summary(new TSaleSumFrm); }},
    };
    for (const auto& [name, check] : cases) {
        SCOPED_TRACE(name);
        check();
    }
}

TEST_P(TradeAnalysisWindows, SalesSummaryPeriodsCaptionLayoutChartAndPrinting) {
    TSaleSumFrm frm;
    frm.show();
    PrintCall& printed = CatchPrinting();
    frm.Print();
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.boxes[0].text.contains(QStringLiteral("请先点击汇总按纽打开数据再操作.")));
    EXPECT_EQ(printed.group, -1);

    frm.cmbObject1->setCurrentIndex(2); // 货物
    // Return in a condition the control does not take runs the summary, as the button would.
    QTest::keyClick(frm.cmbObject1, Qt::Key_Return);
    ASSERT_NE(frm.Tab(), nullptr);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("货物月表"));
    EXPECT_EQ(frm.DBGrid1->Tag, 222);
    EXPECT_TRUE(frm.Tab()->MonthFlds[0]->Visible);

    frm.rbWeek1->click(); // no new summary: the same rows, other columns
    const TCrossTab* tab = frm.Tab();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("货物周表"));
    EXPECT_EQ(frm.DBGrid1->Tag, 282);
    EXPECT_FALSE(tab->MonthFlds[0]->Visible);
    EXPECT_TRUE(tab->WeekdayFlds[0]->Visible);
    EXPECT_EQ(frm.Tab(), tab);

    frm.chkChart1->setChecked(true);
    EXPECT_EQ(frm.Chart1->Categories(), (QStringList{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"}));
    EXPECT_EQ(frm.Chart1->Values(), (QList<double>{0, -100, 65, 0, 0, 0, 100}));
    frm.cmbChart1->setCurrentIndex(1);
    EXPECT_EQ(frm.Chart1->Categories(), (QStringList{"货品2", "货品1", "货品3"}));
    EXPECT_FALSE(frm.Chart1->Picture().isNull());

    frm.Print();
    EXPECT_EQ(printed.group, 79); // goods by week
    frm.chkHide1->setChecked(true);
    EXPECT_EQ(frm.Tab()->RecordCount(), 3);
}

INSTANTIATE_DB_TEST(TradeAnalysisWindows);

class TradeAnalysisScreenshots : public DbTest {
protected:
    QTemporaryDir temp;
};

TEST_P(TradeAnalysisScreenshots, SalesSummaryWithItsChartAndPurchaseReportOfTheDemonstrationFirm) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    CreateDatabase(Database);
    DemoOptions demo;
    demo.endDate = QDate(2026, 12, 13);
    FillDemoData(Database, demo);
    Company.Load();
    LoadDisplaySettings();
    Operator.Load(QStringLiteral("sa"));

    TSaleSumFrm sum;
    sum.show();
    sum.resize(1280, 720);
    sum.cmbObject1->setCurrentIndex(2);
    sum.Conditions1->dtpBegin1->SetAsDate(QDate(2026, 1, 1));
    sum.Conditions1->dtpBegin1->SetChecked(true);
    sum.chkHide1->setChecked(true);
    sum.btnSum1->click();
    sum.rbQuarter1->click();
    sum.chkChart1->setChecked(true);
    sum.cmbChart1->setCurrentIndex(1);
    EXPECT_GT(sum.Tab()->RecordCount(), 10);
    EXPECT_EQ(sum.Chart1->Categories().size(), 10);
    QCoreApplication::processEvents(); // the chart lays out its axes on the next turn
    EXPECT_EQ(CutTexts(*sum.Chart1), QStringList());
    const QImage shot = sum.grab().toImage();
    EXPECT_TRUE(shot.save(ScreenshotPath(QStringLiteral("sale-summary-by-goods-with-top-ten-chart.png"), temp)));
    EXPECT_TRUE(sum.Chart1->SavePicture(ScreenshotPath(QStringLiteral("sale-summary-chart-picture.png"), temp)));

    // By month at the size the window opens: all twelve month labels whole under their bars.
    TSaleSumFrm byMonth;
    const QSize opened = byMonth.size(); // the offscreen screen is narrower than the program's
    byMonth.show();
    byMonth.resize(opened);
    byMonth.cmbObject1->setCurrentIndex(2);
    byMonth.Conditions1->dtpBegin1->SetAsDate(QDate(2026, 1, 1));
    byMonth.Conditions1->dtpBegin1->SetChecked(true);
    byMonth.btnSum1->click();
    byMonth.chkChart1->setChecked(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(byMonth.Chart1->Categories().size(), 12);
    EXPECT_EQ(CutTexts(*byMonth.Chart1), QStringList());
    EXPECT_TRUE(byMonth.grab().toImage().save(
        ScreenshotPath(QStringLiteral("sale-summary-by-goods-with-month-chart.png"), temp)));

    TBuyReportsFrm report([](QWidget*, int) { return false; });
    report.show();
    report.resize(1280, 640);
    report.ChooseReport(1);
    report.btnFind1->click();
    EXPECT_GT(report.Data()->RecordCount(), 0);
    EXPECT_TRUE(report.grab().toImage().save(ScreenshotPath(QStringLiteral("purchase-report-document-sums.png"), temp)));
}

INSTANTIATE_DB_TEST(TradeAnalysisScreenshots);
