/*
 * Shows the ledger of one goods item in one warehouse over a period. The constructor lays out the
 * warehouse and date conditions, a goods row with picker and step buttons, read-only attribute
 * boxes, and a grid bound to the TStockBook's data set. SetWare is the single place that changes
 * the goods item: it fills the attribute boxes and reruns the query. RunQuery passes the
 * warehouse, item and dates to TStockBook::Calculate. From a grid row, the popup menu or a double
 * click opens the row's source document, and "成本说明" shows the row's cost explanation. PrintClick
 * hands the ledger rows and the header texts to the reporter.
 */
#include "ui/stock/TStockBookFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "ui/stock/StockBillOpener.h"
#include "ui/stock/TCostExplainFrm.h"
#include "ui/stock/TWarePropFrm.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/TWareSet.h"
#include "reports/TProjRep.h"
#include "stock/RWareInout.h"
#include "stock/TStockBook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {
// ReportGroup selects the report group that PrintClick gives TReporterFrm; LayoutKey is the grid's
// layout key.
constexpr int ReportGroup = 25;
constexpr int LayoutKey = 107;
} // namespace

TStockBookFrm::TStockBookFrm(QWidget* parent)
    : TStockReportFrm(QStringLiteral("存货明细账"), parent), m_book(std::make_unique<TStockBook>()) {
    setObjectName(QStringLiteral("StockBookFrm"));
    setWindowTitle(QStringLiteral("报表"));
    AddHouseCondition();
    dtpBegin1 = AddDateCondition(QStringLiteral("本期"), "dtpBegin1", 0, 1);
    dtpEnd1 = AddDateCondition(QStringLiteral("截止"), "dtpEnd1", 0, 2);

    auto tool = [this](const QString& text, const char* name, QWidget* parent) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        return b;
    };
    auto* wareHolder = new QWidget(this);
    auto* wareRow = new QHBoxLayout(wareHolder);
    wareRow->setContentsMargins(0, 0, 0, 0);
    edtWare1 = new TEdit(wareHolder);
    edtWare1->setObjectName(QStringLiteral("edtWare1"));
    edtWare1->SetKind(TLookupKind::Ware);
    // The box is read-only, so the item changes only through the buttons and SetWare, which keeps
    // m_wareId and the boxes in step.
    edtWare1->setReadOnly(true);
    btnWare1 = tool(QStringLiteral("..."), "btnWare1", wareHolder);
    btnPrior1 = tool(QStringLiteral("<<"), "btnPrior1", wareHolder);
    btnNext1 = tool(QStringLiteral(">>"), "btnNext1", wareHolder);
    btnProp1 = tool(QStringLiteral("★"), "btnProp1", wareHolder);
    wareRow->addWidget(edtWare1, 1);
    for (QToolButton* b : {btnWare1, btnPrior1, btnNext1, btnProp1}) wareRow->addWidget(b);
    AddCondition(QStringLiteral("货品"), wareHolder, 1, 0);
    auto readOnly = [this](const char* name) {
        auto* e = new TqyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    edtPartNo2 = readOnly("edtPartNo2");
    AddCondition(DisplaySettings.SpecCaption, edtPartNo2, 1, 1);
    edtBrand1 = readOnly("edtBrand1");
    AddCondition(DisplaySettings.BrandCaption, edtBrand1, 1, 2);
    edtUnit1 = readOnly("edtUnit1");
    AddCondition(QStringLiteral("单位"), edtUnit1, 2, 1);
    edtCostName1 = readOnly("edtCostName1");
    AddCondition(QStringLiteral("核算"), edtCostName1, 2, 2);

    auto* holder = new QWidget(this);
    ResultArea()->addWidget(holder);
    DBGrid1 = new TqyDBGrid(LayoutKey, m_book->DataSet(), holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    NarrowDefaultColumns(DBGrid1, 110, 64);
    // Footer sums cover the in and out quantities and amounts.
    for (TField* f : {m_book->InFundFld, m_book->InQtyFld, m_book->OutFundFld, m_book->OutQtyFld}) DBGrid1->SetFooterSum(f);
    DBGrid1->SetFooterVisible(true);
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {},
                           {QStringLiteral("调出单据"), [this] { OpenBillClick(); }},
                           {QStringLiteral("成本说明"), [this] { ExplainCostClick(); }},
                           {}});
    SetMenuGrid([this] { return DBGrid1; });
    // A double click does the same as "调出单据".
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { OpenBillClick(); }); });

    connect(btnWare1, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            // The item changes only when Pick reports a choice.
            if (edtWare1->Pick()) SetWare(edtWare1->WareRecord().Id);
        });
    });
    connect(btnPrior1, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            TWareSet goods;
            // A result of 0 or less means there is no previous item, and the current one is kept.
            if (const int id = goods.PriorId(m_wareId); id > 0) SetWare(id);
        });
    });
    connect(btnNext1, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            TWareSet goods;
            if (const int id = goods.NextId(m_wareId); id > 0) SetWare(id);
        });
    });
    connect(btnProp1, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            // Runs only while an item is held; a negative warehouse id is passed as 0.
            if (m_wareId > 0) TWarePropFrm::Execute(this, m_wareId, std::max(0, SelectedHouseId()));
        });
    });
    // Sets the default period and the first warehouse before ShowFor selects anything.
    ResetConditions();
}

TStockBookFrm::~TStockBookFrm() = default;

TStockBookFrm* TStockBookFrm::ShowFor(QWidget* owner, int wareId, int houseId) {
    // The right is checked before any window is created.
    Operator.RequireRight(Right::StockBook);
    auto* frm = new TStockBookFrm(owner);
    frm->show();
    // From id 0, NextId yields the first goods item.
    if (wareId <= 0) wareId = TWareSet().NextId(0);
    // 0 keeps the first warehouse chosen by ResetConditions; any other value goes to SelectById.
    if (houseId != 0) frm->SelectHouse(houseId);
    // SetWare comes last so its query sees the chosen warehouse.
    frm->SetWare(wareId);
    return frm;
}

void TStockBookFrm::SelectHouse(int houseId) {
    lkpHouse1->SelectById(houseId);
}

void TStockBookFrm::ResetConditions() {
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->PresetLastDayOfMonth();
    // The first warehouse is taken only when none is selected, so a reset keeps the user's choice.
    if (lkpHouse1->count() > 0 && lkpHouse1->currentIndex() < 0) lkpHouse1->setCurrentIndex(0);
}

void TStockBookFrm::SetWare(int wareId) {
    // An unknown id gives no record, which leaves m_wareId at 0 and clears every box.
    const std::optional<RWare> ware = wareId > 0 ? WareById(wareId) : std::nullopt;
    m_wareId = ware ? ware->Id : 0;
    if (ware) {
        edtWare1->SetWareRecord(*ware);
        edtWare1->setText(ware->Name);
    } else {
        edtWare1->ClearRecord();
    }
    edtPartNo2->setText(ware ? ware->PartNo : QString());
    edtBrand1->setText(ware ? ware->Brand : QString());
    edtUnit1->setText(ware ? ware->Unit : QString());
    edtCostName1->setText(ware ? ware->CostName : QString());
    Query();
}

void TStockBookFrm::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    // A 0-to-0 range makes the bar a busy indicator while Calculate runs.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(true);
    // An empty picker is passed as an invalid QDate.
    auto date = [](const TqyDateTimePicker* d) { return d->AsDate().isNull() ? QDate() : d->AsDate().toDate(); };
    // The end date comes before the begin date in Calculate's arguments.
    m_book->Calculate(SelectedHouseId(), m_wareId, date(dtpEnd1), date(dtpBegin1));
    ProgressBar1->setVisible(false);
    ShowDuration(m_book->LostTime());
}

void TStockBookFrm::OpenBillClick() {
    // Nothing happens for an empty ledger or an opening-balance row, which has no document to
    // open.
    if (m_book->IsEmpty() || m_book->TypeIdFld->AsInteger() == OpeningLineType) return;
    OpenStockBill(m_book->TypeIdFld->AsInteger(), this, m_book->BillIdFld->AsInteger());
}

void TStockBookFrm::ExplainCostClick() {
    // Rows with a null dlId have no cost to explain.
    if (m_book->IsEmpty() || m_book->dlIdFld->IsNull()) return;
    TCostExplainFrm::Execute(this, m_book->dlIdFld->AsInteger());
}

void TStockBookFrm::PrintClick() {
    TProjRep report;
    // The ledger is exposed to the report as "d0", and the variables take the texts shown in the
    // condition boxes.
    report.AddDataSet(QStringLiteral("d0"), m_book->DataSet());
    report.AddVariable(QStringLiteral("HouseName"), lkpHouse1->currentText());
    report.AddVariable(QStringLiteral("WareName"), edtWare1->text());
    report.AddVariable(QStringLiteral("WarePartNo"), edtPartNo2->text());
    report.AddVariable(QStringLiteral("WareBrand"), edtBrand1->text());
    report.AddVariable(QStringLiteral("WareUnit"), edtUnit1->text());
    report.AddVariable(QStringLiteral("WareCostName"), edtCostName1->text());
    TReporterFrm::Execute(report, ReportGroup);
}
