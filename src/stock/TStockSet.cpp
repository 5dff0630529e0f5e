#include "TStockSet.h"

#include "TCostCalc.h"

#include "core/Format.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "TStockGoods.h"

#include <QElapsedTimer>

void AddStockGoodsFields(TQyClientDataSet& set, int lookIdSize, int textSize) {
    set.AddFieldDef<TIntegerField>(QStringLiteral("WareId"), {}, TFieldType::Integer, false);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareLookId"), QStringLiteral("助查码"), TFieldType::WideString,
                                      true, lookIdSize);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareCode"), QStringLiteral("货号"), TFieldType::WideString, true,
                                      50);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareName"), DisplaySettings.NameCaption, TFieldType::WideString,
                                      true, 100);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WarePartNo"), DisplaySettings.SpecCaption,
                                      TFieldType::WideString, true, 250);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareBrand"), DisplaySettings.BrandCaption,
                                      TFieldType::WideString, true, 50);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WarePackage"), DisplaySettings.PackageCaption,
                                      TFieldType::WideString, true, 50);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareUnit"), QStringLiteral("单位"), TFieldType::WideString, true,
                                      textSize);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareBarCode"), QStringLiteral("条形码"), TFieldType::WideString,
                                      true, lookIdSize);
    set.AddFieldDef<TFloatField>(QStringLiteral("WareMinQty"), QStringLiteral("库存下限"), TFieldType::Float);
    set.AddFieldDef<TFloatField>(QStringLiteral("WareMaxQty"), QStringLiteral("库存上限"), TFieldType::Float);
}

TStockSet::TStockSet() {
    AddStockGoodsFields(*this, 50, 30);
    StockQtyFld = AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("库存"), TFieldType::Float);
    const bool seesCost = Operator.HasRight(Right::SeeCostPrices);
    AvgPriceFld = AddFieldDef<TFloatField>(QStringLiteral("AvgPrice"), QStringLiteral("成本价"), TFieldType::Float,
                                           seesCost);
    CostFundFld = AddFieldDef<TCurrencyField>(QStringLiteral("CostFund"), QStringLiteral("金额"), TFieldType::Currency,
                                              seesCost);
    WareIdFld = FieldByName(QStringLiteral("WareId"));
    WareLookIdFld = FieldByName(QStringLiteral("WareLookId"));
    WareCodeFld = FieldByName(QStringLiteral("WareCode"));
    WareNameFld = FieldByName(QStringLiteral("WareName"));
    WarePartNoFld = FieldByName(QStringLiteral("WarePartNo"));
    WareBrandFld = FieldByName(QStringLiteral("WareBrand"));
    WarePackageFld = FieldByName(QStringLiteral("WarePackage"));
    WareUnitFld = FieldByName(QStringLiteral("WareUnit"));
    WareBarCodeFld = FieldByName(QStringLiteral("WareBarCode"));
    WareMinQtyFld = FieldByName(QStringLiteral("WareMinQty"));
    WareMaxQtyFld = FieldByName(QStringLiteral("WareMaxQty"));
    CreateDataSet();
}

void TStockSet::HideZeroRows(bool hide) {
    m_dataSet->SetFilter(hide ? StockQtyFld->FieldName + QStringLiteral(" <> 0") : QString());
}

void TStockSet::Calculate() {
    QElapsedTimer timer;
    timer.start();
    m_dataSet->EmptyDataSet();
    const QDate endDate = m_where.EndDateFld->IsNull() ? QDate() : m_where.EndDateFld->AsDate();
    const int houseId = m_where.HouseIdFld->AsInteger();
    TCostCalc calc;
    TMovementQuery query = TMovementQuery::OfHouse(houseId, endDate);
    // Without a date: from the last carry-forward, as any date after it starts, so that both
    // give the same figures.
    if (!endDate.isValid()) query.StartFrom = TMovementQuery::Carry::Latest;
    calc.Load(query);

    const std::vector<RStockGoods> goods = ReadStockGoods({.LookId = m_where.WareLookIdFld->AsString(),
                                                           .CataCode = m_where.WarecataCodeFld->AsString(),
                                                           .Code = m_where.WareCodeFld->AsString(),
                                                           .Name = m_where.WareNameFld->AsString(),
                                                           .PartNo = m_where.WarePartNoFld->AsString(),
                                                           .Sort = m_where.SortStringFld->AsString()});
    const int count = int(goods.size());
    int done = 0;
    m_dataSet->DisableControls();
    for (const RStockGoods& g : goods) {
        calc.Calculate(houseId, g.Id, g.CostId);
        m_dataSet->AppendRecord(g.Values() << calc.BalanceQty()
                                           << RoundFloat(calc.UnitCost(), DisplaySettings.PriceDecimals)
                                           << calc.BalanceFund());
        Progress(count, ++done);
    }
    m_dataSet->EnableControls();
    m_dataSet->First();
    m_lostTime = timer.elapsed() / 1000.0;
}
