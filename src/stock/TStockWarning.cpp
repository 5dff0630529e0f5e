/*
 * Lists the goods outside their stock limits. It totals every warehouse's movements over the whole
 * history, drops the goods with neither a floor nor a ceiling, and appends a row with the total
 * for each item that is out of range.
 */
#include "TStockWarning.h"

#include "TStockGoods.h"
#include "TStockSet.h"
#include "TWareCalc_.h"


TStockWarning::TStockWarning() {
    AddStockGoodsFields(*this, 30, 30);
    StockQtyFld = AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("库存"), TFieldType::Float);
    CreateDataSet();
}

void TStockWarning::Calculate() {
    m_dataSet->EmptyDataSet();
    TWareCalc_ totals;
    totals.Load(0);
    std::vector<RStockGoods> goods = ReadStockGoods({});
    std::erase_if(goods, [](const RStockGoods& g) { return g.MinQty.toDouble() <= 0 && g.MaxQty.toDouble() <= 0; });
    const int count = int(goods.size());
    int done = 0;
    m_dataSet->DisableControls();
    for (const RStockGoods& g : goods) {
        const double qty = totals.Totals(g.Id).Qty;
        const double minQty = g.MinQty.toDouble(), maxQty = g.MaxQty.toDouble();
        // For a floor of 10 and no ceiling, a total of 4 is listed and a total of 12 is not.
        if ((minQty > 0 && minQty > qty) || (maxQty > 0 && qty > maxQty)) m_dataSet->AppendRecord(g.Values() << qty);
        Progress(count, ++done);
    }
    m_dataSet->EnableControls();
    m_dataSet->First();
}
