/*
 * Builds the stock list window around one TStockSet owned for the window's lifetime. The sort text
 * m_sort is read from the settings in the constructor, replaced by SortClick, and written back in
 * the destructor together with its caption in edtSort1. RunQuery fills the set's where-record from
 * the conditions and calculates. m_computed then lets 明细 and 属性 act. Rows whose quantity rounds
 * below zero are drawn red, and the zero-stock filter is applied after each calculation or when
 * the check box toggles.
 */
#include "ui/stock/TStockListFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TSortFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "ui/stock/TStockBookFrm.h"
#include "ui/stock/TWarePropFrm.h"
#include "core/Messages.h"
#include "core/SettingKeys.h"
#include "core/TKeyValue.h"
#include "data/TWareSet.h"
#include "stock/TStockSet.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {
// The report group is passed to TReporterFrm and the layout key to the result grid.
constexpr int ReportGroup = 21;
constexpr int LayoutKey = 103;
} // namespace

TStockListFrm::TStockListFrm(QWidget* parent)
    : TStockReportFrm(QStringLiteral("库存报表"), parent), m_stock(std::make_unique<TStockSet>()) {
    setObjectName(QStringLiteral("StockListFrm"));
    AddHouseCondition();
    // Condition cells: date at (0,1) and sort at (0,2). The goods conditions take rows 1 and 2,
    // and the check box takes the free pair 2 of row 2.
    dtpEnd1 = AddDateCondition(QStringLiteral("截止日期"), "dtpEnd1", 0, 1);
    edtSort1 = new TqyEdit(this);
    edtSort1->setObjectName(QStringLiteral("edtSort1"));
    // Read-only: the caption only changes through the sort dialog or a reset.
    edtSort1->setReadOnly(true);
    auto* sortHolder = new QWidget(this);
    auto* sortRow = new QHBoxLayout(sortHolder);
    sortRow->setContentsMargins(0, 0, 0, 0);
    // Moved into the holder so one condition cell holds both the caption edit and its "..."
    // button.
    edtSort1->setParent(sortHolder);
    auto* sortButton = new QToolButton(sortHolder);
    sortButton->setObjectName(QStringLiteral("btnSort1"));
    sortButton->setText(QStringLiteral("..."));
    sortRow->addWidget(edtSort1, 1);
    sortRow->addWidget(sortButton);
    AddCondition(QStringLiteral("排序"), sortHolder, 0, 2);
    AddGoodsConditions(1);
    chkHideZero1 = new QCheckBox(QStringLiteral("不显示库存为零的货物"), this);
    chkHideZero1->setObjectName(QStringLiteral("chkHideZero1"));
    AddCondition({}, chkHideZero1, 2, 2);

    auto* holder = new QWidget(this);
    ResultArea()->addWidget(holder);
    DBGrid1 = new TqyDBGrid(LayoutKey, m_stock->DataSet(), holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    FitStockGrid(DBGrid1, 100, 80);
    DBGrid1->SetFooterSum(m_stock->StockQtyFld);
    DBGrid1->SetFooterSum(m_stock->CostFundFld);
    DBGrid1->SetFooterVisible(true);
    // Reads the StockQty cell of the painted row. An invalid QColor means the default colour. For
    // example, -0.4 rounds to -0 and stays default, while -0.6 rounds to -1 and is red.
    DBGrid1->RowTextColor = [this](int row) {
        const QVariant qty = m_stock->DataSet()->CellValue(row, m_stock->StockQtyFld->Index());
        return StockBelowZero(qty.toDouble()) ? QColor(Qt::red) : QColor();
    };
    AddMenuItems(DBGrid1, {{QStringLiteral("明细"), [this] { DetailClick(); }},
                           {QStringLiteral("属性"), [this] { PropertyClick(); }},
                           {},
                           {QStringLiteral("打印"), [this] { PrintClick(); }},
                           {}});
    SetMenuGrid([this] { return DBGrid1; });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { DetailClick(); }); });
    connect(sortButton, &QToolButton::clicked, this, [this] { Guarded([this] { SortClick(); }); });
    connect(chkHideZero1, &QCheckBox::toggled, this, [this](bool on) { m_stock->HideZeroRows(on); });

    // m_sort is loaded before ResetConditions. The caption is set after it, because
    // ResetConditions clears edtSort1.
    m_sort = TKeyValue::GetString(SettingKey::StockListSort);
    ResetConditions();
    edtSort1->setText(TKeyValue::GetString(SettingKey::StockListSortLabels));
}

// Any exception from the settings store is swallowed so that the destructor never throws.
TStockListFrm::~TStockListFrm() {
    try {
        TKeyValue::SetValue(SettingKey::StockListSort, m_sort);
        TKeyValue::SetValue(SettingKey::StockListSortLabels, edtSort1->text());
    } catch (...) {
        // the window closes whatever the store says
    }
}

void TStockListFrm::ResetConditions() {
    dtpEnd1->SetAsDateTime(QDateTime::currentDateTime());
    ResetGoodsConditions();
    edtSort1->clear();
    chkHideZero1->setChecked(false);
}

void TStockListFrm::RunQuery() {
    TStockWhere& w = m_stock->Where();
    w.Reset();
    // A warehouse Id is written only when one is selected; otherwise the field keeps what Reset
    // left.
    if (SelectedHouseId() > 0) w.HouseIdFld->SetAsInteger(SelectedHouseId());
    // A null date gives a null value; any other date becomes midnight of that day.
    w.EndDateFld->SetValue(dtpEnd1->AsDate().isNull() ? QVariant() : QVariant(QDateTime(dtpEnd1->AsDate().toDate(), {})));
    w.WareCodeFld->SetAsString(edtWareCode1->text());
    w.WareLookIdFld->SetAsString(edtLookId1->text());
    w.WareNameFld->SetAsString(edtWareName1->text());
    w.WarePartNoFld->SetAsString(edtPartNo1->text());
    w.WarecataCodeFld->SetAsString(edtCata1->CategoryRecord().Code);
    w.SortStringFld->SetAsString(m_sort);
    m_stock->OnProgress = ProgressFeed();
    ProgressBar1->setVisible(true);
    // If Calculate throws, Query's guard catches it and the lines below, m_computed included, do
    // not run.
    m_stock->Calculate();
    ProgressBar1->setVisible(false);
    m_computed = true;
    // The duration is the set's own LostTime rather than a local timer.
    ShowDuration(m_stock->LostTime());
    m_stock->HideZeroRows(chkHideZero1->isChecked());
}

bool TStockListFrm::Computed() const {
    if (m_computed) return true;
    // Until a query has completed, 明细 and 属性 show this message and do nothing.
    ShowInfo(QStringLiteral("请先打开数据集再操作."));
    return false;
}

void TStockListFrm::DetailClick() {
    if (!Computed() || m_stock->IsEmpty()) return;
    TStockBookFrm::ShowFor(parentWidget(), m_stock->WareIdFld->AsInteger(), SelectedHouseId());
}

void TStockListFrm::PropertyClick() {
    if (!Computed() || m_stock->IsEmpty()) return;
    // The -1 of no selected warehouse becomes 0 for the property window.
    TWarePropFrm::Execute(this, m_stock->WareIdFld->AsInteger(), std::max(0, SelectedHouseId()));
}

void TStockListFrm::PrintClick() {
    TReporterFrm::Execute({m_stock->DataSet(), m_stock->Where().DataSet()}, ReportGroup);
}

void TStockListFrm::SortClick() {
    TWareSet goods;
    // Opened only to provide the goods fields the sort dialog lists; the current sort is set on it
    // first so the dialog starts from m_sort.
    goods.OpenById(-1);
    goods.DataSet()->SetSort(m_sort);
    TSortFrm frm(goods.DataSet(), this);
    // With ApplySort off, only SortText and SortCaption are taken from the dialog.
    frm.ApplySort = false;
    // Cancelling leaves the sort, its caption and the results as they were.
    if (frm.exec() != QDialog::Accepted) return;
    edtSort1->setText(frm.SortCaption());
    m_sort = frm.SortText();
    // Runs a new query with the chosen sort, guarded like the 查找 button.
    Query();
}
