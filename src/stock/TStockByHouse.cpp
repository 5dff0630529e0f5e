/*
 * Computes stock figures of a goods item by replaying its movements with TCostCalc under the
 * item's CostId. TStockByHouse gives one row per warehouse, and StockUnitCost gives the current
 * unit cost in one warehouse.
 */
#include "TStockByHouse.h"

#include "TCostCalc.h"

#include "core/Rights.h"
#include "core/TOperator.h"
#include "data/TWareSet.h"

#include <QSqlQuery>

TStockByHouse::TStockByHouse() {
    // Read once at construction and passed to the cost fields as the same flag HouseId is given as
    // false.
    const bool seesCost = Operator.HasRight(Right::SeeCostPrices);
    HouseIdFld = AddFieldDef<TIntegerField>(QStringLiteral("HouseId"), {}, TFieldType::Integer, false);
    HouseNameFld = AddFieldDef<TWideStringField>(QStringLiteral("HouseName"), QStringLiteral("仓库名称"),
                                                 TFieldType::WideString, true, 50);
    StockQtyFld = AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("数量"), TFieldType::Float);
    AvgPriceFld = AddFieldDef<TFloatField>(QStringLiteral("AvgPrice"), QStringLiteral("成本价"), TFieldType::Float,
                                           seesCost);
    StockFundFld = AddFieldDef<TCurrencyField>(QStringLiteral("StockFund"), QStringLiteral("金额"),
                                               TFieldType::Currency, seesCost);
    CreateDataSet();
}

void TStockByHouse::Calculate(int wareId) {
    m_dataSet->EmptyDataSet();
    const std::optional<RWare> ware = WareById(wareId);
    if (!ware) return;
    QList<QPair<int, QString>> houses;
    // Warehouses are read in Id order, and each of them gets a row, including those with no stock
    // of the item.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Name from warehouse order by Id")); q.next();)
        houses.append({q.value(0).toInt(), q.value(1).toString()});
    // One calculator serves every warehouse; each pass loads that warehouse's movements before
    // calculating.
    TCostCalc calc;
    m_dataSet->DisableControls();
    for (const auto& [houseId, name] : houses) {
        calc.LoadWares(houseId, {wareId});
        calc.Calculate(houseId, wareId, ware->CostId);
        m_dataSet->AppendRecord({houseId, name, calc.BalanceQty(), calc.UnitCost(), calc.BalanceFund()});
    }
    m_dataSet->EnableControls();
    m_dataSet->First();
}

double StockUnitCost(int houseId, int wareId) {
    const std::optional<RWare> ware = WareById(wareId);
    // An unknown item gives 0, the same as a real zero cost.
    if (!ware) return 0;
    TCostCalc calc;
    calc.LoadWares(houseId, {wareId});
    calc.Calculate(houseId, wareId, ware->CostId);
    return calc.UnitCost();
}
