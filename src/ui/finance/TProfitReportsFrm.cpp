/*
 * Builds the operating profit summary window: the conditions fill a where record, the summary set
 * is queried into the grid, and the monthly profits for the same where record go to the chart
 * beside it. RunQuery fills the where record before it queries, so the grid, the chart and the
 * uncosted-line warning all follow the current conditions. Recosting runs the cost update with the
 * progress bar and then queries again, so the new costs show at once.
 */
#include "ui/finance/TProfitReportsFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/finance/TProfitChart.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "core/TGridLayout.h"
#include "core/TOperator.h"
#include "stock/TCostUpdate.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Layout is the grid's layout key, ReportGroup the report group used for printing, and Right the
// right that Show tests before it makes a window.
constexpr int Layout = 237, ReportGroup = 34, Right = 50;
} // namespace

TProfitReportsFrm::TProfitReportsFrm(QWidget* parent) : TFinanceReportFrm(QStringLiteral("经营利润汇总表"), parent) {
    setObjectName(QStringLiteral("ProfitReportsFrm"));
    dtpBegin1 = AddDateCondition(QStringLiteral("时间段"), "dtpBegin1", 0, 0);
    dtpEnd1 = AddDateCondition(QStringLiteral("至"), "dtpEnd1", 0, 1);
    lkpHouse1 = new TComboBox(this);
    lkpHouse1->setObjectName(QStringLiteral("lkpHouse1"));
    lkpHouse1->LoadHouses(true);
    AddCondition(QStringLiteral("仓库"), lkpHouse1, 0, 2);
    cmbType1 = new QComboBox(this);
    cmbType1->setObjectName(QStringLiteral("cmbType1"));
    cmbType1->addItems({QStringLiteral("销货"), QStringLiteral("退货")}); // sale types 1 and 2
    // With no item chosen (index -1) the box shows "(全部)"; ResetConditions returns it there, and
    // FillWhere then adds no type condition.
    cmbType1->setPlaceholderText(QStringLiteral("(全部)"));
    AddCondition(QStringLiteral("类型"), cmbType1, 1, 0);
    lkpClient1 = AddPickCondition(QStringLiteral("客户"), "lkpClient1", 1, 1, QStringLiteral("(全部)"));
    lkpClient1->LoadClients();
    lkpSaleman1 = AddPickCondition(QStringLiteral("业务员"), "lkpSaleman1", 1, 2, QStringLiteral("(全部)"));
    lkpSaleman1->LoadEmployees();

    auto* splitter = new QSplitter(this);
    DBGrid1 = new TqyDBGrid(splitter);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    splitter->addWidget(DBGrid1);
    Chart1 = new TProfitChart(splitter);
    splitter->addWidget(Chart1);
    // The grid keeps room for its figures; the chart takes what is left, at least its minimum.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({500, 300});
    ResultArea()->addWidget(splitter, 1);
    lblUncosted1 = new QLabel(this);
    lblUncosted1->setObjectName(QStringLiteral("lblUncosted1"));
    lblUncosted1->setStyleSheet(QStringLiteral("color: #b00000; padding: 2px 8px"));
    lblUncosted1->setVisible(false);
    ResultArea()->addWidget(lblUncosted1);

    DBGrid1->SetDataSet(m_profit.DataSet());
    DBGrid1->Tag = Layout;
    DBGrid1->LoadLayout(Layout);
    // Column widths are set only when no saved layout exists under Layout, so a user's own widths
    // take precedence over these defaults.
    if (LoadGridLayout(Layout).isEmpty()) {
        NarrowDefaultColumns(DBGrid1, 80);
        // Room for a year's sales and their footer.
        for (const TField* f : {m_profit.FundFld, m_profit.CostFld, m_profit.ProfitFld})
            DBGrid1->SetColumnWidth(DBGrid1->ColumnOf(f), 105);
    }
    // The footer sums are set whatever layout applies, so fund, cost and profit totals always
    // show.
    for (TField* f : {m_profit.FundFld, m_profit.CostFld, m_profit.ProfitFld}) DBGrid1->SetFooterSum(f);
    DBGrid1->SetFooterVisible(true);
    SetMenuGrid([this] { return DBGrid1; });
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {QStringLiteral("重新计算销售发货成本..."), [this] { RecostClick(); }},
                           {}});
    ResetConditions();
    resize(1100, 600);
}

void TProfitReportsFrm::ResetConditions() {
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->SetAsDate(QDate::currentDate());
    lkpHouse1->SelectById(-1);
    // Index -1 leaves each box with nothing chosen, which FillWhere treats the same as "(全部)".
    for (QComboBox* c : std::initializer_list<QComboBox*>{cmbType1, lkpClient1, lkpSaleman1}) c->setCurrentIndex(-1);
}

void TProfitReportsFrm::FillWhere() {
    TProfitWhere& where = m_profit.Where;
    where.Reset();
    where.BeginDateFld->SetValue(DayOf(dtpBegin1));
    where.EndDateFld->SetValue(DayOf(dtpEnd1));
    // An integer not above 0 adds no condition: "(全部)" and nothing chosen alike.
    where.HouseIdFld->SetValue(lkpHouse1->SelectedId());
    where.ClientIdFld->SetValue(lkpClient1->SelectedId());
    where.SalemanIdFld->SetValue(lkpSaleman1->SelectedId());
    // The list order maps to the type ids: index 0 (销货) gives 1 and index 1 (退货) gives 2. With
    // nothing chosen, the type field stays as Reset left it.
    if (cmbType1->currentIndex() >= 0) where.TypeIdFld->SetAsInteger(cmbType1->currentIndex() + 1);
}

void TProfitReportsFrm::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    QElapsedTimer timer; // the summary and the chart's months together
    timer.start();
    FillWhere();
    m_profit.Query();
    // ProfitByMonth reads the where record that FillWhere just filled, so the chart covers the
    // same period and filters as the grid.
    Chart1->Show(ProfitByMonth(m_profit.Where));
    // A sale line without a cost would read as sold at full margin.
    lblUncosted1->setText(QStringLiteral("本期有 %1 条销售明细没有成本, 利润中未扣除它们的成本: 请用\"重新计算销售发货成本...\"补算 "
                                             "(无库存发出的货品仍为 0).")
                              .arg(m_profit.Uncosted));
    // The warning shows only when the query counted uncosted lines; with 0 the label stays hidden,
    // although its text is still set.
    lblUncosted1->setVisible(m_profit.Uncosted > 0);
    // Nanoseconds over 1e9 give seconds, so 1 500 000 000 ns shows as 1.5.
    ShowDuration(double(timer.nsecsElapsed()) / 1e9);
}

void TProfitReportsFrm::PrintClick() {
    // Both the summary rows and the where record's data go to the report, so it can print the
    // figures together with the conditions they came from.
    TReporterFrm::Execute({m_profit.DataSet(), m_profit.Where.DataSet()}, ReportGroup);
}

void TProfitReportsFrm::RecostClick() {
    lblTime1->setText(QStringLiteral("正在重新计算销售发货成本..."));
    ProgressBar1->setVisible(true);
    TCostUpdate update;
    update.OnProgress = ProgressFeed();
    update.Execute();
    ProgressBar1->setVisible(false);
    // The query runs again after the update, so the new costs and the new uncosted count replace
    // the old ones.
    Query();
}

TProfitReportsFrm* TProfitReportsFrm::Show(QWidget* owner) {
    // The right is tested before any window is made.
    Operator.RequireRight(Right);
    auto* frm = new TProfitReportsFrm(owner);
    frm->show();
    return frm;
}
