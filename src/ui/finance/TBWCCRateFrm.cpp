/*
 * Provides the cost rate window, where two report kinds share one panel of conditions. The index
 * of cmbReport1 indexes both Kinds and m_reports, so the two arrays keep the same order.
 * ChooseReport creates a kind's set and grid the first time that kind is chosen and stacks the
 * grid in m_grids. RunQuery fills the chosen set's conditions, runs the query with progress, then
 * writes the sales total to the label and the totals into the grid footers. Printing hands that
 * set and the condition texts to TActor with the kind's print group.
 */
#include "ui/finance/TBWCCRateFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TActor.h"
#include "core/TGridLayout.h"
#include "core/TOperator.h"
#include "reports/TProjRep.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Show tests this right before it builds a window.
constexpr int Right = 51;
// Each kind holds the combo box caption, the grid layout key and the print group: 246 and 43 by
// category, 247 and 44 by goods item.
struct TReportKind {
    QString Caption;
    int Layout, Group;
};
const TReportKind Kinds[] = {{QStringLiteral("成本率货品类别报表"), 246, 43}, {QStringLiteral("成本率货品报表"), 247, 44}};
// Without a stored layout the category (the goods) come first and the rate shows once, as a
// percentage; the figures are wide enough for their footers.
void FitDefaultColumns(TqyDBGrid* grid, int report) {
    // A layout saved under the grid's key wins, so these defaults never overwrite a user's
    // arrangement.
    if (!LoadGridLayout(grid->LayoutKey()).isEmpty()) return;
    FitStockGrid(grid, 100, 100);
    // BuyFund gets 10 more than the other figures so that its footer total fits.
    if (const int bought = grid->ColumnOf(QStringLiteral("BuyFund")); bought >= 0) grid->SetColumnWidth(bought, 110);
    const QStringList first = report == 0 ? QStringList{QStringLiteral("WareClassPath")}
                                          : QStringList{QStringLiteral("WareLookId"), QStringLiteral("WareCode"),
                                                        QStringLiteral("WareName"), QStringLiteral("WarePartNo"),
                                                        QStringLiteral("WareBrand"), QStringLiteral("WareUnit")};
    // Each listed column is moved to position `to` in turn, which puts them at the front in list
    // order. A name the set lacks is skipped.
    for (int to = 0; to < first.size(); ++to)
        if (const int from = grid->ColumnOf(first[to]); from >= 0) grid->horizontalHeader()->moveSection(from, to);
    // Hiding CostRate leaves one rate column. RunQuery writes the total rate under
    // CostRateCalcFld.
    if (const int rate = grid->ColumnOf(QStringLiteral("CostRate")); rate >= 0) grid->SetColumnVisible(rate, false);
}
} // namespace

// Conditions are placed by row and column. m_grids must exist before ChooseReport(0) adds the
// first grid. ResetConditions comes last, after all pickers exist.
TBWCCRateFrm::TBWCCRateFrm(QWidget* parent) : TFinanceReportFrm(QStringLiteral("报表"), parent) {
    setObjectName(QStringLiteral("BWCCRateFrm"));
    setWindowTitle(QStringLiteral("成本率报表"));
    cmbReport1 = new QComboBox(this);
    cmbReport1->setObjectName(QStringLiteral("cmbReport1"));
    for (const TReportKind& kind : Kinds) cmbReport1->addItem(kind.Caption);
    AddCondition(QStringLiteral("报表"), cmbReport1, 0, 0);
    dtpBegin1 = AddDateCondition(QStringLiteral("时间段"), "dtpBegin1", 0, 1);
    dtpEnd1 = AddDateCondition(QStringLiteral("至"), "dtpEnd1", 0, 2);
    lkpHouse1 = new TComboBox(this);
    lkpHouse1->setObjectName(QStringLiteral("lkpHouse1"));
    lkpHouse1->LoadHouses(true);
    AddCondition(QStringLiteral("仓库"), lkpHouse1, 1, 0);
    lkpBuyman1 = AddPickCondition(QStringLiteral("采购员"), "lkpBuyman1", 1, 1, QStringLiteral("(全部)"));
    lkpBuyman1->LoadEmployees();
    lkpSaleman1 = AddPickCondition(QStringLiteral("销售员"), "lkpSaleman1", 1, 2, QStringLiteral("(全部)"));
    lkpSaleman1->LoadEmployees();
    edtCata1 = new TEdit(this);
    edtCata1->setObjectName(QStringLiteral("edtCata1"));
    edtCata1->SetKind(TLookupKind::Category);
    edtCata1->setReadOnly(true);
    edtCata1->setPlaceholderText(QStringLiteral("(全部)"));
    AddCondition(QStringLiteral("货品类别"), WithPicker(edtCata1, [this] { edtCata1->Pick(); }), 2, 0);
    lblSaleFund1 = new QLabel(this);
    lblSaleFund1->setObjectName(QStringLiteral("lblSaleFund1"));
    AddCondition(QString(), lblSaleFund1, 2, 1);

    m_grids = new QStackedWidget(this);
    ResultArea()->addWidget(m_grids, 1);
    // The menu is given a function rather than a grid, so it always acts on whichever grid is
    // current when it is used.
    SetMenuGrid([this] { return CurrentGrid(); });
    connect(cmbReport1, &QComboBox::currentIndexChanged, this, [this](int index) { ChooseReport(index); });
    // Adding the first item already set index 0 before this connection existed, so report 0 is
    // chosen by hand.
    ChooseReport(0);
    ResetConditions();
    resize(1000, 600);
}

// index must be 0 or 1. The grid gets its layout key as its Tag, so FitDefaultColumns can test
// whether a layout is stored. The sales label is cleared on every switch because it belongs to the
// last query. Each grid keeps its own footers.
void TBWCCRateFrm::ChooseReport(int index) {
    TReport& report = m_reports[index];
    if (!report.Grid) {
        if (index == 0) report.Set = std::make_unique<TWareClassCostRateSet>();
        else report.Set = std::make_unique<TWareCostRateSet>();
        report.Grid = new TqyDBGrid(m_grids);
        report.Grid->setObjectName(QStringLiteral("DBGrid%1").arg(index + 1));
        m_grids->addWidget(report.Grid);
        report.Set->BuyFundFld->DisplayFormat = QStringLiteral(",0.00");
        report.Grid->SetDataSet(report.Set->DataSet());
        report.Grid->Tag = Kinds[index].Layout;
        report.Grid->LoadLayout(Kinds[index].Layout);
        FitDefaultColumns(report.Grid, index);
        AddMenuItems(report.Grid, {{QStringLiteral("打印"), [this] { PrintClick(); }}, {}});
    }
    m_grids->setCurrentWidget(report.Grid);
    lblSaleFund1->clear();
}

// Both of these follow the combo box's current index. The connection to ChooseReport makes sure
// that index already has a set and a grid.
TCostRateSet* TBWCCRateFrm::CurrentSet() const { return m_reports[cmbReport1->currentIndex()].Set.get(); }

TqyDBGrid* TBWCCRateFrm::CurrentGrid() const { return m_reports[cmbReport1->currentIndex()].Grid; }

// The defaults are the first of this month to today, every warehouse (-1), no buyer, no seller and
// no category.
void TBWCCRateFrm::ResetConditions() {
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->SetAsDate(QDate::currentDate());
    lkpHouse1->SelectById(-1);
    lkpBuyman1->setCurrentIndex(-1);
    lkpSaleman1->setCurrentIndex(-1);
    edtCata1->ClearRecord();
}

void TBWCCRateFrm::FillWhere(TCostRateWhere& where) const {
    where.Reset();
    where.BeginDateFld->SetValue(DayOf(dtpBegin1));
    where.EndDateFld->SetValue(DayOf(dtpEnd1));
    // An integer not above 0 adds no condition: "(全部)" and nothing chosen alike.
    where.HouseIdFld->SetValue(lkpHouse1->SelectedId());
    where.HouseNameLkpFld->SetAsString(lkpHouse1->currentText());
    where.BuymanIdFld->SetValue(lkpBuyman1->SelectedId());
    where.BuymanNameLkpFld->SetAsString(lkpBuyman1->currentText());
    where.SalemanIdFld->SetValue(lkpSaleman1->SelectedId());
    where.SalemanNameLkpFld->SetAsString(lkpSaleman1->currentText());
    // Without a chosen category the category fields stay as Reset left them.
    if (edtCata1->HasRecord()) {
        where.WareClassIdFld->SetAsString(edtCata1->CategoryRecord().Code);
        where.WarecataNameLkpFld->SetAsString(edtCata1->CategoryRecord().Name);
    }
}

// The result of Query is treated as milliseconds by RunQuery.
double TBWCCRateFrm::RunSet() {
    TCostRateSet* set = CurrentSet();
    FillWhere(set->Where);
    set->OnProgress = ProgressFeed();
    ProgressBar1->setVisible(true);
    return set->Query();
}

void TBWCCRateFrm::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    const double ms = RunSet();
    ProgressBar1->setVisible(false);
    const TCostRateSet* set = CurrentSet();
    // %f prints six decimals, so a sales total of 1234.5 shows as "销售额 1234.500000".
    lblSaleFund1->setText(QString::asprintf("销售额 %f", set->SaleFund));
    TqyDBGrid* grid = CurrentGrid();
    grid->SetFooterText(set->CostRateCalcFld, set->TotalCostRate);
    grid->SetFooterText(set->BuyFundFld, QString::asprintf("%f", set->TotalBuyFund));
    ShowDuration(ms / 1000);
}

// Prints whichever report is chosen, using its group from Kinds.
void TBWCCRateFrm::PrintClick() {
    TProjRep report;
    FillReport(report);
    TActor::Execute(report, ReportGroup());
}

void TBWCCRateFrm::FillReport(TProjRep& report) {
    TCostRateSet* set = CurrentSet();
    report.AddDataSet(QStringLiteral("d0"), set->DataSet());
    // The period as the summaries print it; an open end prints as one space.
    for (const auto& [name, picker] : {std::pair{QStringLiteral("BeginDate"), dtpBegin1}, std::pair{QStringLiteral("EndDate"), dtpEnd1}})
        report.AddVariable(name, DateOf(picker).toString(QStringLiteral("yyyy-MM-dd")));
    report.AddVariable(QStringLiteral("HouseName"), lkpHouse1->currentText());
    report.AddVariable(QStringLiteral("BuymanName"), lkpBuyman1->currentText());
    report.AddVariable(QStringLiteral("SalemanName"), lkpSaleman1->currentText());
    report.AddVariable(QStringLiteral("WareClassName"), edtCata1->text());
    // 'f' with the default precision gives six decimals: 1234.5 becomes "1234.500000".
    report.AddVariable(QStringLiteral("SaleFund"), QString::number(set->SaleFund, 'f'));
    report.AddVariable(QStringLiteral("TotalBuyFund"), QString::number(set->TotalBuyFund, 'f'));
    report.AddVariable(QStringLiteral("TotalCostRate"), set->TotalCostRate);
}

int TBWCCRateFrm::ReportGroup() const { return Kinds[cmbReport1->currentIndex()].Group; }

// Every call opens a new window that is not modal, with owner as its parent.
TBWCCRateFrm* TBWCCRateFrm::Show(QWidget* owner) {
    Operator.RequireRight(Right);
    auto* frm = new TBWCCRateFrm(owner);
    frm->show();
    return frm;
}
