/*
 * Builds the movement-summaries window on the shared stock report base. A combo in the title band
 * picks one of two reports. Each report has its own result object and grid, held in two-slot
 * arrays indexed by the Report enum, created by ChooseReport on first use and stacked in
 * pnlGrids1. RunQuery fills only the current report's where-record from the warehouse, date and
 * goods conditions, calculates with the progress feed, then applies the hide filter. The menu
 * button, the grid menu entries and double clicks all act on whichever report is current.
 */
#include "ui/stock/TStockIoSumsFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/base/TTitle1Fra.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "ui/stock/TStockBookFrm.h"
#include "stock/TStockIoSums.h"
#include "stock/TStockIoTypeSums.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

namespace {
// Both tables are indexed by the Report enum: IoSums (0) uses layout key 129 and report group 23,
// IoTypeSums (1) uses 211 and 24.
constexpr int LayoutKeys[2] = {129, 211};
constexpr int ReportGroups[2] = {23, 24};
} // namespace

TStockIoSumsFrm::TStockIoSumsFrm(QWidget* parent) : TStockReportFrm(QStringLiteral("报表"), parent) {
    setObjectName(QStringLiteral("StockIoSumsFrm"));
    cbxReport1 = new QComboBox(Title1);
    cbxReport1->setObjectName(QStringLiteral("cbxReport1"));
    cbxReport1->addItems({QStringLiteral("收发存汇总表"), QStringLiteral("收发类型汇总表")});
    cbxReport1->setMinimumWidth(160);
    cbxReport1->move(260, 12);

    AddHouseCondition();
    // Condition cells: warehouse at (0,0) and the dates at (0,1) and (0,2). AddGoodsConditions(1)
    // fills rows 1 and 2 except pair 2 of row 2, which the check box takes.
    dtpBegin1 = AddDateCondition(QStringLiteral("起始"), "dtpBegin1", 0, 1);
    dtpEnd1 = AddDateCondition(QStringLiteral("截止"), "dtpEnd1", 0, 2);
    AddGoodsConditions(1);
    chkHide1 = new QCheckBox(QStringLiteral("隐藏未发生的记录"), this);
    chkHide1->setObjectName(QStringLiteral("chkHide1"));
    AddCondition({}, chkHide1, 2, 2);

    pnlGrids1 = new QStackedWidget(this);
    ResultArea()->addWidget(pnlGrids1);
    SetMenuGrid([this] { return CurrentGrid(); });
    connect(cbxReport1, &QComboBox::currentIndexChanged, this, [this](int i) { Guarded([this, i] { ChooseReport(i); }); });
    // Toggling only re-filters the current report's rows; nothing is recalculated.
    connect(chkHide1, &QCheckBox::toggled, this, [this](bool on) { CurrentSet()->HideRowsWithoutMovement(on); });
    // Runs before any handler can reach CurrentSet(), so slot IoSums already holds a report and a
    // grid. The combo is already at index 0, so no signal re-enters here.
    ChooseReport(IoSums);
    ResetConditions();
}

TStockIoSumsFrm::~TStockIoSumsFrm() = default;

// Any index other than 1 maps to IoSums, including -1 from an empty combo.
int TStockIoSumsFrm::CurrentReport() const { return cbxReport1->currentIndex() == IoTypeSums ? IoTypeSums : IoSums; }

TqyDBGrid* TStockIoSumsFrm::CurrentGrid() const { return m_grids[CurrentReport()]; }

// The cast holds because ChooseReport puts a TStockIoSums in slot 0 and a TStockIoTypeSums in slot
// 1; the pointer is null until that report has been chosen.
TStockIoSums* TStockIoSumsFrm::Sums() const { return static_cast<TStockIoSums*>(m_reports[IoSums].get()); }

TStockIoTypeSums* TStockIoSumsFrm::TypeSums() const {
    return static_cast<TStockIoTypeSums*>(m_reports[IoTypeSums].get());
}

void TStockIoSumsFrm::ChooseReport(int report) {
    // setCurrentIndex emits currentIndexChanged, and the connected handler calls this method again
    // with the same index. That inner call builds the grid. Back in the outer call m_grids[report]
    // is then set, so the report is not built a second time; the lazy check must follow this line
    // for that reason.
    if (cbxReport1->currentIndex() != report) cbxReport1->setCurrentIndex(report); // comes back here
    if (!m_grids[report]) {
        if (report == IoTypeSums) m_reports[report] = std::make_unique<TStockIoTypeSums>();
        else m_reports[report] = std::make_unique<TStockIoSums>();
        TStockIoReport* set = m_reports[report].get();
        auto* holder = new QWidget(pnlGrids1);
        pnlGrids1->addWidget(holder);
        auto* grid = new TqyDBGrid(LayoutKeys[report], set->DataSet(), holder);
        grid->setObjectName(report == IoTypeSums ? QStringLiteral("DBGrid2") : QStringLiteral("DBGrid1"));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // FitStockGrid leaves a grid untouched when the user has a stored layout for its key.
        FitStockGrid(grid, 90, 64);
        // Every quantity and amount: the columns after the goods' own.
        const int first = set->FieldByName(QStringLiteral("StockA"))->Index();
        for (TField* f : set->DataSet()->Fields())
            if (f->Index() >= first) grid->SetFooterSum(f);
        // Menu positions 0 to 3: 明细, separator, 打印, separator.
        AddMenuItems(grid, {{QStringLiteral("明细"), [this] { DetailClick(); }},
                            {},
                            {QStringLiteral("打印"), [this] { PrintClick(); }},
                            {}});
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { DetailClick(); }); });
        m_grids[report] = grid;
    }
    // Each grid sits in its own holder page, so the page brought forward is the grid's parent.
    pnlGrids1->setCurrentWidget(m_grids[report]->parentWidget());
}

void TStockIoSumsFrm::ResetConditions() {
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->SetAsDateTime(QDateTime::currentDateTime());
    ResetGoodsConditions();
    chkHide1->setChecked(false);
}

void TStockIoSumsFrm::RunQuery() {
    QElapsedTimer timer;
    timer.start();
    ProgressBar1->setVisible(true);
    // Only the current report's conditions are rewritten; the other report keeps those of its last
    // run.
    TWareIosumWhere& w = CurrentSet()->Where();
    w.Reset();
    w.HouseIdFld->SetAsInteger(SelectedHouseId());
    // The name is left empty unless a positive warehouse Id was selected, because SelectedHouseId
    // gives -1 for none.
    w.HouseNameLkpFld->SetAsString(SelectedHouseId() > 0 ? lkpHouse1->currentText() : QString());
    // A null picker date becomes a null QVariant; any other date becomes midnight of that day,
    // dropping the time.
    auto date = [](const TqyDateTimePicker* d) {
        return d->AsDate().isNull() ? QVariant() : QVariant(QDateTime(d->AsDate().toDate(), {}));
    };
    w.BeginDateFld->SetValue(date(dtpBegin1));
    w.EndDateFld->SetValue(date(dtpEnd1));
    w.WareCodeFld->SetAsString(edtWareCode1->text());
    w.WareLookIdFld->SetAsString(edtLookId1->text());
    w.WareNameFld->SetAsString(edtWareName1->text());
    w.WarePartNoFld->SetAsString(edtPartNo1->text());
    // edtCata1 exists here because AddGoodsConditions was called with its category default.
    w.WareClassIdFld->SetAsString(edtCata1->CategoryRecord().Code);
    w.WarecataNameLkpFld->SetAsString(edtCata1->CategoryRecord().Name);
    CurrentSet()->OnProgress = ProgressFeed();
    CurrentSet()->Calculate();
    // The hide filter is applied again after Calculate so that it covers the new rows.
    CurrentSet()->HideRowsWithoutMovement(chkHide1->isChecked());
    CurrentGrid()->SetFooterVisible(true);
    // The timer counts milliseconds; for example, 1532 shows as 1.532 seconds.
    ShowDuration(timer.elapsed() / 1000.0);
    ProgressBar1->setVisible(false);
}

void TStockIoSumsFrm::DetailClick() {
    if (CurrentSet()->IsEmpty()) return;
    // Takes the goods Id of the current row of the current report, together with the selected
    // warehouse (-1 when none).
    TStockBookFrm::ShowFor(parentWidget(), CurrentSet()->WareIdFld->AsInteger(), SelectedHouseId());
}

void TStockIoSumsFrm::PrintClick() {
    // The where-record's data set is passed with the result so the report can print its
    // conditions.
    TReporterFrm::Execute({CurrentSet()->DataSet(), CurrentSet()->Where().DataSet()}, ReportGroups[CurrentReport()]);
}
