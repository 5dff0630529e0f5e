/*
 * Builds the stock list, and defines the goods columns that the stock list, the warning list and
 * both summaries share. Calculate loads a warehouse's movement lines into the costing engine while
 * the goods are read alongside. It then costs the goods one by one on a worker thread, while the
 * calling thread appends each costed item's row in goods order. The two threads share only the
 * figures vector and the atomic count of items done.
 */
#include "TStockSet.h"

#include "TCostCalc.h"

#include "TStockGoods.h"
#include "core/Format.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>

void AddStockGoodsFields(TQyClientDataSet& set, int lookIdSize, int textSize) {
    // WareId gets false in the flag that the cost columns below take from the operator's right, so
    // it stays out of view while carrying each row's goods Id.
    set.AddFieldDef<TIntegerField>(QStringLiteral("WareId"), {}, TFieldType::Integer, false);
    // lookIdSize sizes both the look-up code and the bar code, and textSize sizes the unit; the
    // callers pass 50/50, 50/30 and 30/30.
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareLookId"), QStringLiteral("助查码"),
                                      TFieldType::WideString, true, lookIdSize);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareCode"), QStringLiteral("货号"),
                                      TFieldType::WideString, true, 50);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareName"), DisplaySettings.NameCaption,
                                      TFieldType::WideString, true, 100);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WarePartNo"), DisplaySettings.SpecCaption,
                                      TFieldType::WideString, true, 250);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareBrand"), DisplaySettings.BrandCaption,
                                      TFieldType::WideString, true, 50);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WarePackage"), DisplaySettings.PackageCaption,
                                      TFieldType::WideString, true, 50);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareUnit"), QStringLiteral("单位"),
                                      TFieldType::WideString, true, textSize);
    set.AddFieldDef<TWideStringField>(QStringLiteral("WareBarCode"), QStringLiteral("条形码"),
                                      TFieldType::WideString, true, lookIdSize);
    set.AddFieldDef<TFloatField>(QStringLiteral("WareMinQty"), QStringLiteral("库存下限"), TFieldType::Float);
    set.AddFieldDef<TFloatField>(QStringLiteral("WareMaxQty"), QStringLiteral("库存上限"), TFieldType::Float);
}

TStockSet::TStockSet() {
    AddStockGoodsFields(*this, 50, 30);
    StockQtyFld =
        AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("库存"), TFieldType::Float);
    const bool seesCost = Operator.HasRight(Right::SeeCostPrices);
    AvgPriceFld = AddFieldDef<TFloatField>(QStringLiteral("AvgPrice"), QStringLiteral("成本价"),
                                           TFieldType::Float, seesCost);
    CostFundFld = AddFieldDef<TCurrencyField>(QStringLiteral("CostFund"), QStringLiteral("金额"),
                                              TFieldType::Currency, seesCost);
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
    // The filter is built from the field's name, giving StockQty <> 0; an empty string removes it.
    m_dataSet->SetFilter(hide ? StockQtyFld->FieldName + QStringLiteral(" <> 0") : QString());
}

void TStockSet::Calculate() {
    QElapsedTimer timer;
    timer.start();
    m_dataSet->EmptyDataSet();
    // A null end date becomes an invalid QDate, which here stands for no date limit.
    const QDate endDate = m_where.EndDateFld->IsNull() ? QDate() : m_where.EndDateFld->AsDate();
    const int houseId = m_where.HouseIdFld->AsInteger();
    TCostCalc calc;
    calc.ReadSalesBeside = true;
    TMovementQuery query = TMovementQuery::OfHouse(houseId, endDate);
    // Without a date: from the last carry-forward, as any date after it starts, so that both
    // give the same figures.
    if (!endDate.isValid()) query.StartFrom = TMovementQuery::Carry::Latest;
    // The goods are read while the engine's second connection brings the sale lines.
    std::vector<RStockGoods> goods;
    // The costing below walks goods, so the lambda must have filled it by the time Load returns.
    calc.Load(query, [&] {
        goods = ReadStockGoods({.LookId = m_where.WareLookIdFld->AsString(),
                                .CataCode = m_where.WarecataCodeFld->AsString(),
                                .Code = m_where.WareCodeFld->AsString(),
                                .Name = m_where.WareNameFld->AsString(),
                                .PartNo = m_where.WarePartNoFld->AsString(),
                                .Sort = m_where.SortStringFld->AsString()});
    });
    // Costing runs on a thread of its own, item after item, while this one makes the rows of
    // the items already costed.
    struct TFigures {
        double Qty = 0, UnitCost = 0, Fund = 0;
    };
    std::vector<TFigures> figures(goods.size());
    // costed counts the items whose figures are written; the release store after each write and
    // the acquire loads below make figures[i] visible once costed exceeds i.
    std::atomic<size_t> costed = 0;
    // The jthread is declared after everything it captures, so it is destroyed first at the end of
    // the function and joins there, while calc, goods and figures still exist.
    std::jthread costing([&] {
        for (size_t i = 0; i < goods.size(); ++i) {
            calc.Calculate(houseId, goods[i].Id, goods[i].CostId);
            // Only the unit cost is rounded, to the display's price decimals; quantity and value
            // are kept as the engine gives them.
            figures[i] = {calc.BalanceQty(), RoundFloat(calc.UnitCost(), DisplaySettings.PriceDecimals),
                          calc.BalanceFund()};
            costed.store(i + 1, std::memory_order_release);
            costed.notify_one();
        }
    });
    const int count = int(goods.size());
    m_dataSet->DisableControls();
    for (size_t i = 0; i < goods.size(); ++i) {
        // Blocks until the worker has finished item i: wait(n) returns once costed differs from n,
        // and the loop reloads it; for i = 3 it goes on only when costed reaches 4.
        for (size_t n = costed.load(std::memory_order_acquire); n <= i;
             n = costed.load(std::memory_order_acquire))
            costed.wait(n, std::memory_order_acquire);
        m_dataSet->AppendRecord(goods[i].Values()
                                << figures[i].Qty << figures[i].UnitCost << figures[i].Fund);
        Progress(count, int(i) + 1);
    }
    m_dataSet->EnableControls();
    m_dataSet->First();
    m_lostTime = timer.elapsed() / 1000.0;
}
