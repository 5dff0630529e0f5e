/*
 * Finds the warehouse, goods item and cost method of one sale line and replays that pair's whole
 * history through TCostCalc. Two callbacks capture the engine's state when it reaches the line.
 * OnConsume gathers the layer parts taken since the previous line. OnCostOut runs after each line;
 * at the sale line it stores those parts and the balance left by the line before.
 */
#include "TCostExplanation.h"

#include "core/TDatabase.h"

#include <QSqlQuery>

TCostExplanation TCostExplanation::Of(int saleLineId) {
    TCostExplanation e;
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select m.HouseId, d.WareId, w.CostId from (saledl d join sale m on "
                                                    "m.Id=d.MastId) left join ware w on w.Id=d.WareId where d.dlId=:dlId"),
                                     {DBParam(QStringLiteral("dlId"), saleLineId)});
    // When no sale line matches, Found stays false.
    if (!q.next()) return e;
    e.HouseId = q.value(0).toInt();
    e.WareId = q.value(1).toInt();
    // A goods item with no cost method, or with no ware row, gets -1; Calculate computes nothing
    // for it, so Found stays false.
    e.CostMethod = q.value(2).isNull() ? -1 : q.value(2).toInt();

    TCostCalc calc;
    TMovementQuery query = TMovementQuery::OfWares(e.HouseId, {e.WareId});
    query.StartFrom = TMovementQuery::Carry::None; // as the recalculation replays it
    calc.KeepTexts = true; // the document codes
    calc.Load(query);

    QList<TTaken> taken; // by the line being replayed
    calc.OnConsume = [&taken](const TCostCalc::TLayer& layer, double qty) {
        TTaken t;
        t.Qty = qty;
        t.UnitCost = layer.InPrice;
        if (layer.Source) {
            t.BillType = layer.Source->BillType;
            t.BillId = layer.Source->BillId;
            t.BillCode = layer.Source->BillCode;
            t.BizDate = layer.Source->BizDate;
        }
        taken << t;
    };
    double qtyBefore = 0, fundBefore = 0;
    calc.OnCostOut = [&](const RWareInout& line) {
        if (!e.Found && line.IsSale && line.dlId == saleLineId) {
            e.Found = true;
            e.Line = line;
            e.QtyBefore = qtyBefore;
            e.FundBefore = fundBefore;
            e.Taken = taken;
            e.StoredCostIsCurrent = !TCostCalc::CostChanged(line);
        }
        qtyBefore = line.BalanceQty;
        fundBefore = line.BalanceFund;
        // Cleared after every line, so the parts a receipt takes to cover an earlier shortfall are
        // not passed on to the next issue.
        taken.clear();
    };
    calc.Calculate(e.HouseId, e.WareId, e.CostMethod);
    return e;
}
