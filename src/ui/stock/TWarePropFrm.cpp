/*
 * Implements a modal dialog about one goods item. Depending on ByHouse(), it builds either a
 * per-warehouse stock grid, where a double click opens a nested dialog for that warehouse, or a
 * single-warehouse view. That view has the warehouse name, a detail tab, and, for operators with
 * the SeeCostPrices right, a price line and a cost-layer tab. The data objects behind the grids
 * are held in unique_ptr members, so they live as long as the dialog. Execute runs the dialog on
 * the stack; Install registers it as the goods-property opener.
 */
#include "ui/stock/TWarePropFrm.h"

#include "ui/trade/TTradeBillFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "core/Format.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "core/TQyClientDataSet.h"
#include "data/TWareSet.h"
#include "stock/TCostCalc.h"
#include "stock/TStockByHouse.h"
#include "stock/TWareQtyCalc.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The cost layers left in a warehouse after replaying its movements of the item.
class TLayerSet : public TQyClientDataSet {
public:
    // The field order matters: AppendRecord later fills quantity, price and amount by position.
    TLayerSet() {
        AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("数量"), TFieldType::Float);
        AddFieldDef<TFloatField>(QStringLiteral("InPrice"), QStringLiteral("进价"), TFieldType::Float);
        AddFieldDef<TFloatField>(QStringLiteral("CostFund"), QStringLiteral("成本金额"), TFieldType::Float);
        CreateDataSet();
    }
};

// The nine placeholders are filled in argument order; captions come from the display settings.
QString WareText(const RWare& w) {
    return QStringLiteral("货号: %1    %2: %3    %4: %5    %6: %7    单位: %8    计价法: %9")
        .arg(w.Code, DisplaySettings.NameCaption, w.Name, DisplaySettings.SpecCaption, w.PartNo,
             DisplaySettings.BrandCaption, w.Brand, w.Unit, w.CostName);
}

// The grid is wrapped in a zero-margin holder; callers place the holder, reached through
// parentWidget().
TqyDBGrid* Grid(int key, TDataSet* data, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    return new TqyDBGrid(key, data, holder);
}

} // namespace

TWarePropFrm::TWarePropFrm(int wareId, int houseId, QWidget* parent)
    : TaFrm(parent), m_wareId(wareId), m_houseId(houseId) {
    setObjectName(QStringLiteral("WarePropFrm"));
    auto* layout = new QVBoxLayout(this);
    TWareSet wares;
    // The label is empty when the goods Id cannot be opened.
    lblWare1 = new QLabel(wares.OpenById(wareId) ? WareText(wares.AsData()) : QString(), this);
    layout->addWidget(lblWare1);
    // Nulled so that only the pointers of the branch built below are set.
    lblHouse1 = lblPrices1 = lblHint1 = nullptr;
    grdHouses1 = grdDetails1 = grdLayers1 = nullptr;
    pgcHouse1 = nullptr;
    if (ByHouse()) BuildByHouse();
    else BuildOneHouse();
    btnClose1 = new QPushButton(QStringLiteral("关闭"), this);
    layout->addWidget(btnClose1, 0, Qt::AlignRight);
    connect(btnClose1, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
}

TWarePropFrm::~TWarePropFrm() = default;

void TWarePropFrm::BuildByHouse() {
    setWindowTitle(QStringLiteral("库存分布"));
    m_houses = std::make_unique<TStockByHouse>();
    m_houses->Calculate(m_wareId);
    grdHouses1 = Grid(0, m_houses->DataSet(), this);
    // layout() is the vertical layout made in the constructor, so the grid goes under the goods
    // label and above the close button.
    layout()->addWidget(grdHouses1->parentWidget());
    grdHouses1->SetColumnWidth(grdHouses1->ColumnOf(m_houses->HouseNameFld), 90);
    grdHouses1->SetFooterSum(m_houses->StockQtyFld);
    grdHouses1->SetFooterSum(m_houses->StockFundFld);
    grdHouses1->SetFooterVisible(true);
    lblHint1 = new QLabel(QStringLiteral("双击可以查看分仓库存详情"), this);
    layout()->addWidget(lblHint1);
    connect(grdHouses1, &QAbstractItemView::doubleClicked, this, [this] {
        // An empty result ignores the double click; otherwise the nested dialog gets the current
        // row's warehouse Id.
        if (!m_houses->IsEmpty()) Execute(this, m_wareId, m_houses->HouseIdFld->AsInteger());
    });
}

void TWarePropFrm::BuildOneHouse() {
    setWindowTitle(QStringLiteral("分仓库存"));
    // When no warehouse row is found the caption shows an empty name.
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select Name from warehouse where Id=:Id"), {DBParam("Id", m_houseId)});
    lblHouse1 = new QLabel(QStringLiteral("仓库: %1").arg(q.next() ? q.value(0).toString() : QString()), this);
    layout()->addWidget(lblHouse1);

    // The right is read once and decides both the price line and the layer tab.
    const bool seesCost = Operator.HasRight(Right::SeeCostPrices);
    TWareSet wares;
    // costMethod is 0 when the goods item cannot be opened.
    const int costMethod = wares.OpenById(m_wareId) ? wares.AsData().CostId : 0;
    if (seesCost) {
        auto price = [](double v) { return FormatFloat(DisplaySettings.PriceFormat, v); };
        lblPrices1 = new QLabel(QStringLiteral("最低进价: %1    最高进价: %2    最后进价: %3    平均进价: %4    库存单价: %5")
                                    .arg(price(TWareSet::GetLowestInPrice(m_wareId)),
                                         price(TWareSet::GetHighestInPrice(m_wareId)),
                                         price(TWareSet::GetLastInPrice(m_wareId)),
                                         price(TWareSet::GetAvgInPrice(m_wareId)),
                                         price(StockUnitCost(m_houseId, m_wareId))),
                                this);
        layout()->addWidget(lblPrices1);
    }

    pgcHouse1 = new QTabWidget(this);
    layout()->addWidget(pgcHouse1);
    m_details = std::make_unique<TWareQtyCalc>();
    // Load must run before SelectHouse narrows the data to this warehouse.
    m_details->Load(m_wareId);
    m_details->SelectHouse(m_houseId);
    grdDetails1 = Grid(305, m_details->DataSet(), pgcHouse1);
    grdDetails1->SetFooterSum(m_details->QtyFld);
    grdDetails1->SetFooterVisible(true);
    pgcHouse1->addTab(grdDetails1->parentWidget(), QStringLiteral("详情"));

    if (seesCost) {
        // Filled in a local and moved into m_layers only once complete, before the grid binds to
        // it.
        auto layers = std::make_unique<TLayerSet>();
        TCostCalc calc;
        calc.LoadWares(m_houseId, {m_wareId});
        // LoadWares must precede Calculate for the same warehouse and item.
        calc.Calculate(m_houseId, m_wareId, costMethod);
        // The average methods keep their one layer without an amount: it is quantity times price.
        for (const TCostCalc::TLayer& l : calc.Layers())
            layers->DataSet()->AppendRecord({l.StockQty, l.InPrice, RoundFloat(l.StockQty * l.InPrice, 2)});
        // Moves the cursor back to the first layer after appending.
        layers->DataSet()->First();
        m_layers = std::move(layers);
        grdLayers1 = Grid(306, m_layers->DataSet(), pgcHouse1);
        grdLayers1->SetFooterSum(m_layers->DataSet()->FieldByName(QStringLiteral("StockQty")));
        grdLayers1->SetFooterSum(m_layers->DataSet()->FieldByName(QStringLiteral("CostFund")));
        grdLayers1->SetFooterVisible(true);
        pgcHouse1->addTab(grdLayers1->parentWidget(), QStringLiteral("批次"));
    }
}

// The dialog is a stack object destroyed when exec returns, along with the data it owns.
void TWarePropFrm::Execute(QWidget* owner, int wareId, int houseId) {
    TWarePropFrm frm(wareId, houseId, owner);
    frm.exec();
}

void TWarePropFrm::Install() {
    // The registered opener passes no warehouse, so Execute's default warehouse argument applies.
    SetWarePropOpener([](QWidget* owner, int wareId) { Execute(owner, wareId); });
}
