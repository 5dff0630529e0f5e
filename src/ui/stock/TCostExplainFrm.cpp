/*
 * Builds the cost explanation dialog for one sale line from TCostExplanation::Of. The constructor
 * turns the explanation into two labels: the sale with its balance before, and how the cost was
 * reached with its balance after. Under a layered method on an outgoing line it also fills an
 * in-memory dataset with the layers taken and shows it in a grid with quantity and amount totals.
 * Both double-clicking a layer and "调出单据" go through OpenStockBill, so nothing opens until the
 * facade has installed its opener.
 */
#include "ui/stock/TCostExplainFrm.h"

#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/stock/StockBillOpener.h"
#include "core/Format.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "core/TDisplaySettings.h"
#include "core/TQyClientDataSet.h"
#include "data/TWareSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int LayoutKey = 307;

// These formatters use the operator's display settings for quantities, prices and amounts.
QString Qty(double v) { return FormatFloat(DisplaySettings.QtyFormat, v); }
QString Price(double v) { return FormatFloat(DisplaySettings.PriceFormat, v); }
QString Money(double v) { return FormatFloat(DisplaySettings.MoneyFormat, v); }

// Layers taken, one row each.
class TTakenSet : public TQyClientDataSet {
public:
    // BillType and BillId are added without a caption and are kept with each row so that
    // OpenLayerBill can open the layer's document.
    TTakenSet() {
        AddFieldDef<TWideStringField>(QStringLiteral("Source"), QStringLiteral("来源"), TFieldType::WideString, true, 20);
        AddFieldDef<TWideStringField>(QStringLiteral("BillCode"), QStringLiteral("编号"), TFieldType::WideString, true, 30);
        AddFieldDef<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"), TFieldType::DateTime);
        AddFieldDef<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"), TFieldType::Float);
        AddFieldDef<TFloatField>(QStringLiteral("UnitCost"), QStringLiteral("单价"), TFieldType::Float);
        AddFieldDef<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"), TFieldType::Float);
        AddFieldDef<TIntegerField>(QStringLiteral("BillType"), {}, TFieldType::Integer, false);
        AddFieldDef<TIntegerField>(QStringLiteral("BillId"), {}, TFieldType::Integer, false);
        CreateDataSet();
    }
};

QString SourceName(const TCostExplanation::TTaken& t) {
    // BillId 0 marks a layer that came from a carry-forward, not a document, and it is tested
    // before the type. A sale layer can only be a return that brought stock back in. Unknown types
    // give an empty source.
    if (t.BillId == 0) return QStringLiteral("结转");
    switch (t.BillType) {
    case BillType::Buy: return QStringLiteral("采购");
    case BillType::Sale: return QStringLiteral("销售退货");
    case BillType::Move: return QStringLiteral("调入");
    case BillType::Regulate: return QStringLiteral("盘点");
    default: return {};
    }
}

} // namespace

TCostExplainFrm::TCostExplainFrm(int saleLineId, QWidget* parent)
    : TaFrm(parent), m_explanation(TCostExplanation::Of(saleLineId)) {
    setObjectName(QStringLiteral("CostExplainFrm"));
    setWindowTitle(QStringLiteral("成本说明"));
    auto* layout = new QVBoxLayout(this);
    const TCostExplanation& e = m_explanation;
    const RWareInout& line = e.Line;
    // A goods item that cannot be found leaves the item text and the method name empty instead of
    // failing.
    const std::optional<RWare> ware = WareById(e.WareId);
    const QString wareText = ware ? QStringLiteral("%1 %2").arg(ware->Code, ware->Name) : QString();
    const QString method = ware ? ware->CostName : QString();
    // Line.Qty is negative for goods going out, so Qty −5 gives sold 5, while a return with Qty 3
    // gives sold −3.
    const double sold = -line.Qty; // a return is negative

    QString sale, cost;
    // The cases are tested in order: WareId 0 means the sale line was not found, Found false means
    // the goods item has no costing method, and otherwise the full explanation follows.
    if (e.WareId == 0) {
        sale = QStringLiteral("找不到这条销售明细.");
    } else if (!e.Found) {
        sale = QStringLiteral("货品 %1 没有计价方法, 不计算成本.").arg(wareText);
    } else {
        sale = QStringLiteral("%1 %2    货品: %3    数量: %4    计价方法: %5")
                   .arg(sold < 0 ? QStringLiteral("销售退货") : QStringLiteral("销售"), line.BillCode, wareText,
                        Qty(std::fabs(sold)), method)
                   .append(QStringLiteral("\n日期: %1    之前结存: 数量 %2, 金额 %3")
                               .arg(line.BizDate.toString(QStringLiteral("yyyy-MM-dd")), Qty(e.QtyBefore),
                                    Money(e.FundBefore)));
        // Method codes 0 and 1 are the monthly weighted and moving averages; any other code is
        // treated as layered. The text shows the line's stored Cost, not a product recomputed
        // here.
        const bool average = e.CostMethod == 0 || e.CostMethod == 1;
        if (average)
            cost = QStringLiteral("%1: %2 × %3 = %4")
                       .arg(e.CostMethod == 0 ? QStringLiteral("本月加权平均单价") : QStringLiteral("移动平均单价"),
                            Qty(std::fabs(sold)), Price(line.UnitCost), Money(line.Cost));
        else if (line.Qty > 0)
            cost = QStringLiteral("退货按当时批次平均单价 %1 入库, 成本 %2").arg(Price(line.UnitCost), Money(line.Cost));
        else
            cost = QStringLiteral("按批次出库 (%1), 成本 %2").arg(method, Money(line.Cost));
        // The balance after the line is added for every method.
        cost += QStringLiteral("\n之后结存: 数量 %1, 金额 %2").arg(Qty(line.BalanceQty), Money(line.BalanceFund));
        cost += e.StoredCostIsCurrent ? QStringLiteral("\n已保存的成本与此一致.")
                                      : QStringLiteral("\n已保存的成本与此不同: 下次重新计算成本时更新.");
        // Layers are listed only under a layered method for an outgoing line (Qty ≤ 0). An
        // incoming return is costed at the batch average and has no layers to list.
        if (!average && line.Qty <= 0) {
            auto layers = std::make_unique<TTakenSet>();
            double covered = 0;
            for (const TCostExplanation::TTaken& t : e.Taken) {
                // Each amount is quantity times unit cost rounded to 2 places: 2 × 1.234 = 2.468
                // gives 2.47. A layer without a valid date gets a null date cell.
                layers->DataSet()->AppendRecord({SourceName(t), t.BillCode,
                                                 t.BizDate.isValid() ? QVariant(QDateTime(t.BizDate, {})) : QVariant(),
                                                 t.Qty, t.UnitCost, RoundFloat(t.Qty * t.UnitCost, 2), t.BillType,
                                                 t.BillId});
                covered += t.Qty;
            }
            layers->DataSet()->First();
            // The 1e-9 margin keeps float error from reporting a shortfall. Sold 10 against layers
            // of 6 and 3 covers 9 and reports 1 without stock.
            if (covered < std::fabs(sold) - 1e-9)
                cost += QStringLiteral("\n有 %1 没有库存可出: 整行按出库前的批次平均单价计成本.")
                            .arg(Qty(std::fabs(sold) - covered));
            // The set becomes the member only once it is filled; the grid below is built only when
            // m_layers is set.
            m_layers = std::move(layers);
        }
    }
    lblSale1 = new QLabel(sale, this);
    lblSale1->setObjectName(QStringLiteral("lblSale1"));
    layout->addWidget(lblSale1);
    if (m_layers) {
        auto* holder = new QWidget(this);
        layout->addWidget(holder, 1);
        grdLayers1 = new TqyDBGrid(LayoutKey, m_layers->DataSet(), holder);
        grdLayers1->setObjectName(QStringLiteral("grdLayers1"));
        NarrowDefaultColumns(grdLayers1, 100, 80);
        // The footer totals of quantity and amount can be read against the sold quantity and the
        // line's cost.
        grdLayers1->SetFooterSum(m_layers->FieldByName(QStringLiteral("Qty")));
        grdLayers1->SetFooterSum(m_layers->FieldByName(QStringLiteral("Fund")));
        grdLayers1->SetFooterVisible(true);
        connect(grdLayers1, &QAbstractItemView::doubleClicked, this, &TCostExplainFrm::OpenLayerBill);
    }
    lblCost1 = new QLabel(cost, this);
    lblCost1->setObjectName(QStringLiteral("lblCost1"));
    layout->addWidget(lblCost1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOpenSale1 = new QPushButton(QStringLiteral("调出单据"), this);
    // Opening the sale is offered only when the explanation was found.
    btnOpenSale1->setEnabled(e.Found);
    btnClose1 = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addWidget(btnOpenSale1);
    buttons->addWidget(btnClose1);
    layout->addLayout(buttons);
    connect(btnOpenSale1, &QPushButton::clicked, this,
            [this] { OpenStockBill(BillType::Sale, this, m_explanation.Line.BillId); });
    connect(btnClose1, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog is taller only when it has the layer grid.
    resize(660, m_layers ? 360 : 200);
}

// The destructor is defined here, where TQyClientDataSet is a complete type, because the header
// only forward-declares it for the unique_ptr.
TCostExplainFrm::~TCostExplainFrm() = default;

void TCostExplainFrm::OpenLayerBill() {
    // Without layers there is no grid, and an empty set has no current row to read.
    if (!m_layers || m_layers->IsEmpty()) return;
    const int id = m_layers->FieldByName(QStringLiteral("BillId"))->AsInteger();
    // Layers from a carry-forward have BillId 0 and open nothing.
    if (id > 0) OpenStockBill(m_layers->FieldByName(QStringLiteral("BillType"))->AsInteger(), this, id);
}

void TCostExplainFrm::Execute(QWidget* owner, int saleLineId) {
    // The right is tested before the dialog is built, so a refusal loads no explanation.
    Operator.RequireRight(Right::SeeCostPrices);
    TCostExplainFrm frm(saleLineId, owner);
    frm.exec();
}
