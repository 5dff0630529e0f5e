// The profit summary and the cost-rate windows driven as a user would: their figures against
// the services they show, the footers, the status line about sale lines without a cost and the
// recalculation that fills them in.

#include "finance/CashFixture.h"

#include "core/Errors.h"
#include "finance/TProfitByMonth.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/finance/TBWCCRateFrm.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/finance/TProfitChart.h"
#include "ui/finance/TProfitReportsFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "ui/support/FirstTemplate.h"
#include "WindowsOnScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

// A fixed March keeps the expected dates, chart months and printed period the same whatever day
// the tests run. EndOfMarch.addDays(1) reaches into April for the second chart month.
const QDate March(2026, 3, 1), EndOfMarch(2026, 3, 31);

// Every row of a set, column by column, for comparing a window's rows with the service's.
QList<QVariantList> Rows(const TDataSet* set) {
    // Cells are compared as QVariants by row and column index. Two sets are therefore equal only
    // with the same row order and the same field order, and an empty set gives an empty list.
    QList<QVariantList> rows;
    for (int r = 0; r < set->RecordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < set->FieldCount(); ++c) row << set->CellValue(r, c);
        rows << row;
    }
    return rows;
}

} // namespace

class ProfitWindowTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        // When the base fixture skips this engine, the trades and movements below must not run
        // against it.
        if (IsSkipped()) return;
        // Four pieces bought at 40 each and sold two by two: the sales have no cost yet.
        Trade(TSide::Payable, March, 80);
        Trade(TSide::Payable, March, 80);
        // The sales on March 2 and 3 bring 450. With the 30 income on March 8 and the 12.5 outlay
        // on March 31, March nets 467.5, and the 20 outlay on April 1 is the only April movement.
        Trade(TSide::Receivable, March.addDays(1), 300);
        Trade(TSide::Receivable, March.addDays(2), 150, 0, 1, OtherPartner);
        Income(March.addDays(7), Cash, 30);
        Outlay(EndOfMarch, Bank, 12.5);
        Outlay(EndOfMarch.addDays(1), Bank, 20);
    }
    void TearDown() override {
        // Show(nullptr) gives windows without a parent, so they are deleted here, before the base
        // fixture's teardown.
        DeleteTopLevelWindows();
        CashTest::TearDown();
    }
};

INSTANTIATE_DB_TEST(ProfitWindowTest);

TEST_P(ProfitWindowTest, SummaryShowsTheServiceFiguresAndRecalculatesMissingCosts) {
    TProfitReportsFrm* frm = TProfitReportsFrm::Show(nullptr);
    frm->dtpBegin1->SetAsDate(March);
    frm->dtpEnd1->SetAsDate(EndOfMarch.addDays(1));
    QTest::keyClick(frm->dtpEnd1, Qt::Key_Return); // as "查找"
    EXPECT_TRUE(frm->lblTime1->text().startsWith(QStringLiteral("用时 "))) << frm->lblTime1->text().toStdString();

    TProfitSumset expected;
    // The service set gets the same period the pickers hold, with midnight times, so its rows are
    // what the window should show.
    expected.Where.BeginDateFld->SetValue(QDateTime(March, {}));
    expected.Where.EndDateFld->SetValue(QDateTime(EndOfMarch.addDays(1), {}));
    expected.Query();
    EXPECT_EQ(Rows(frm->Profit().DataSet()), Rows(expected.DataSet()));
    // Footers are read as the grid renders them, so each expectation goes through the field's own
    // FormatValue rather than a fixed string.
    auto footer = [frm](const TField* field) { return frm->DBGrid1->FooterText(field); };
    TProfitSumset& shown = frm->Profit();
    // 450 sold without a cost, 30 income, 32.5 expenses.
    EXPECT_EQ(footer(shown.FundFld), shown.FundFld->FormatValue(480.0));
    EXPECT_EQ(footer(shown.CostFld), shown.CostFld->FormatValue(32.5));
    // Profit is fund less cost: 480 - 32.5 = 447.5.
    EXPECT_EQ(footer(shown.ProfitFld), shown.ProfitFld->FormatValue(447.5));
    EXPECT_FALSE(frm->lblUncosted1->isHidden());
    EXPECT_TRUE(frm->lblUncosted1->text().contains(QStringLiteral("2 条销售明细没有成本")))
        << frm->lblUncosted1->text().toStdString();
    // The period covers two months, so the chart has two categories. March is 450 + 30 - 12.5 =
    // 467.5, and April holds only the -20 outlay.
    EXPECT_EQ(frm->Chart1->Categories(), (QStringList{QStringLiteral("2026-03"), QStringLiteral("2026-04")}));
    EXPECT_EQ(frm->Chart1->Values(), (QList<double>{467.5, -20}));

    // The recalculation costs both sales at 80 and runs the query again.
    frm->RecostClick();
    EXPECT_TRUE(frm->ProgressBar1->isHidden());
    EXPECT_TRUE(frm->lblUncosted1->isHidden());
    // Cost becomes 32.5 plus 160 for the two newly costed sales, giving 192.5. Profit is 480 -
    // 192.5 = 287.5, and March in the chart drops by 160 to 307.5.
    EXPECT_EQ(footer(shown.CostFld), shown.CostFld->FormatValue(192.5));
    EXPECT_EQ(footer(shown.ProfitFld), shown.ProfitFld->FormatValue(287.5));
    EXPECT_EQ(frm->Chart1->Values(), (QList<double>{307.5, -20}));
    // Querying the service again checks that the costs were stored and not only shown: it now
    // counts no uncosted lines and matches the window row for row.
    expected.Query();
    EXPECT_EQ(expected.Uncosted, 0);
    EXPECT_EQ(Rows(shown.DataSet()), Rows(expected.DataSet()));

    // Conditions only for what is chosen: the customer, then the returns, then "重置".
    frm->lkpClient1->SelectById(OtherPartner);
    // With only OtherPartner chosen the fund is 180, the 150 sale to that partner plus the 30
    // income; the 300 sale drops out.
    frm->Query();
    EXPECT_EQ(footer(shown.FundFld), shown.FundFld->FormatValue(180.0));
    EXPECT_EQ(shown.Where.ClientIdFld->AsInteger(), OtherPartner);
    // Index 1 of the type box sets TypeId 2. SetUp enters no returns, so the first row's fund is
    // 0.
    frm->cmbType1->setCurrentIndex(1);
    frm->Query();
    EXPECT_EQ(shown.Where.TypeIdFld->AsInteger(), 2);
    EXPECT_EQ(shown.DataSet()->CellValue(0, shown.FundFld->Index()).toDouble(), 0);
    // Reset clears both choices and moves the begin date to the first of the current month. The
    // query after it therefore carries no client, type or warehouse condition.
    frm->Reset();
    EXPECT_EQ(frm->cmbType1->currentIndex(), -1);
    EXPECT_EQ(frm->lkpClient1->currentIndex(), -1);
    EXPECT_EQ(frm->dtpBegin1->AsDate().toDate(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    frm->Query();
    EXPECT_TRUE(shown.Where.ClientIdFld->IsNull() && shown.Where.TypeIdFld->IsNull() && shown.Where.HouseIdFld->AsInteger() <= 0);
}

TEST_P(ProfitWindowTest, CostRateReportsShowTheServiceFiguresAndTheirTotals) {
    // Goods item 1 is put in category 1 with code "1.", so the third case, which filters by that
    // code, has goods to find.
    Database.Execute(QStringLiteral("insert into wareclass (Id, Code, Name, SlfId, PrtId) values (1, '1.', '服装', 1, 0)"));
    Database.Execute(QStringLiteral("update ware set ClassId=1 where Id=1"));
    TBWCCRateFrm* frm = TBWCCRateFrm::Show(nullptr);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("成本率报表"));
    frm->dtpBegin1->SetAsDate(March);
    frm->dtpEnd1->SetAsDate(EndOfMarch);

    struct Case {
        const char* name;
        int report;
        bool category;
    };
    // All three cases expect the same totals, so the category filter in the third case keeps every
    // line of the fixture.
    for (const Case& c : {Case{"by category", 0, false}, Case{"by goods item", 1, false}, Case{"by goods of a category", 1, true}}) {
        SCOPED_TRACE(c.name);
        frm->cmbReport1->setCurrentIndex(c.report);
        if (c.category) frm->edtCata1->SetCategoryRecord({.Id = 1, .Code = QStringLiteral("1."), .Name = QStringLiteral("服装")});
        QTest::keyClick(frm->dtpEnd1, Qt::Key_Return); // as "查找"
        EXPECT_TRUE(frm->lblTime1->text().startsWith(QStringLiteral("用时 ")));
        TCostRateSet* shown = frm->CurrentSet();
        // The window passes the category as its code, and an empty string when none is chosen.
        EXPECT_EQ(shown->Where.WareClassIdFld->AsString(), c.category ? QStringLiteral("1.") : QString());

        std::unique_ptr<TCostRateSet> expected;
        double ms = 0;
        if (c.report == 0) {
            auto set = std::make_unique<TWareClassCostRateSet>();
            set->Where.BeginDateFld->SetValue(QDateTime(March, {}));
            set->Where.EndDateFld->SetValue(QDateTime(EndOfMarch, {}));
            ms = set->Query();
            expected = std::move(set);
        } else {
            auto set = std::make_unique<TWareCostRateSet>();
            set->Where.BeginDateFld->SetValue(QDateTime(March, {}));
            set->Where.EndDateFld->SetValue(QDateTime(EndOfMarch, {}));
            if (c.category) set->Where.WareClassIdFld->SetAsString(QStringLiteral("1."));
            ms = set->Query();
            expected = std::move(set);
        }
        EXPECT_GE(ms, 0);
        EXPECT_EQ(Rows(shown->DataSet()), Rows(expected->DataSet()));
        // 160 bought of 450 sold.
        EXPECT_EQ(frm->lblSaleFund1->text(), QStringLiteral("销售额 450.000000"));
        // The rate is 160 / 450 = 0.35556, shown with two decimals as 35.56%, while money totals
        // keep six decimals.
        EXPECT_EQ(frm->CurrentGrid()->FooterText(shown->CostRateCalcFld), QStringLiteral("35.56%"));
        EXPECT_EQ(frm->CurrentGrid()->FooterText(shown->BuyFundFld), QStringLiteral("160.000000"));
    }
    // Each report keeps its own grid; "重置" clears the conditions.
    EXPECT_NE(frm->findChild<TqyDBGrid*>(QStringLiteral("DBGrid1")), frm->findChild<TqyDBGrid*>(QStringLiteral("DBGrid2")));
    frm->lkpSaleman1->SelectById(1);
    frm->Reset();
    EXPECT_FALSE(frm->edtCata1->HasRecord());
    EXPECT_EQ(frm->lkpSaleman1->currentIndex(), -1);
}

// Both reports print on their group's default template with the period, the conditions and
// the totals the window shows.
TEST_P(ProfitWindowTest, CostRateReportsPrintThePeriodConditionsAndTotals) {
    InsertDefaultTemplates(Database);
    TBWCCRateFrm* frm = TBWCCRateFrm::Show(nullptr);
    frm->dtpBegin1->SetAsDate(March);
    frm->dtpEnd1->SetAsDate(EndOfMarch);
    for (const int report : {0, 1}) {
        SCOPED_TRACE(report);
        frm->cmbReport1->setCurrentIndex(report);
        frm->Query();
        TProjRep print;
        // The report group follows the chosen report, so each pass loads the first template of
        // that group before the window fills in its values.
        LoadFirstTemplate(print, frm->ReportGroup());
        frm->FillReport(print);
        const QString texts = print.Prepare().Texts().join(u' ');
        // No warehouse or buyer was chosen, so both conditions print their "all" text. The rate is
        // compared with the set's own TotalCostRate text.
        for (const QString& shown : {QStringLiteral("时段: 2026-03-01 至 2026-03-31"), QStringLiteral("仓库: (全部)"), QStringLiteral("采购员: 全部"),
                                     QStringLiteral("成本率: ") + frm->CurrentSet()->TotalCostRate})
            EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << "\n" << texts.toStdString();
    }
    frm->close();
}

TEST_P(ProfitWindowTest, TheCostRateReportsAreMadeOnFirstChoice) {
    TBWCCRateFrm frm;
    // Only the first report's grid exists after construction. The second is built when its report
    // is first chosen, and switching back reuses the first.
    EXPECT_NE(frm.findChild<TqyDBGrid*>(QStringLiteral("DBGrid1")), nullptr);
    EXPECT_EQ(frm.findChild<TqyDBGrid*>(QStringLiteral("DBGrid2")), nullptr);
    frm.cmbReport1->setCurrentIndex(1);
    ASSERT_NE(frm.findChild<TqyDBGrid*>(QStringLiteral("DBGrid2")), nullptr);
    EXPECT_EQ(frm.CurrentGrid()->Tag, 247);
    frm.cmbReport1->setCurrentIndex(0);
    EXPECT_EQ(frm.CurrentGrid()->Tag, 246);
}

TEST_P(ProfitWindowTest, EachWindowOpensOnlyWithItsRight) {
    auto shown = [] { return Shown<TProfitReportsFrm>() != nullptr || Shown<TBWCCRateFrm>() != nullptr; };
    // Rights are given as a comma-bounded list. With only 51, the profit window refuses and names
    // 50 in its message, while the cost-rate window opens.
    SwitchOperator(QStringLiteral("clerk"), QStringLiteral(",51,"));
    EXPECT_THROW(TProfitReportsFrm::Show(nullptr), EAbort);
    // The refusal shows exactly one box before it throws EAbort, and no window of either kind
    // stays open.
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("(50)"))) << messages.Last().toStdString();
    EXPECT_FALSE(shown());
    EXPECT_NE(TBWCCRateFrm::Show(nullptr), nullptr);
    SwitchOperator(QStringLiteral("clerk"), QStringLiteral(",50,"));
    EXPECT_THROW(TBWCCRateFrm::Show(nullptr), EAbort);
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("(51)"))) << messages.Last().toStdString();
    EXPECT_NE(TProfitReportsFrm::Show(nullptr), nullptr);
}
