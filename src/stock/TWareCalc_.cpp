/*
 * Sums quantity and amount per goods item in one union query: purchases, sales and stock counts,
 * plus transfers when a single warehouse is chosen. It then folds the rows into a hash, which
 * Totals reads back with display rounding.
 */
#include "TWareCalc_.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"

#include <cmath>

void TWareCalc_::Load(int houseId, const QDate& endDate) {
    // The same date clause goes into every part of the union, so each document kind stops at the
    // end date.
    const QString dates = endDate.isValid() ? QStringLiteral(" and m.BizDate<=") + Database.DateToSql(endDate) : QString();
    QString sql;
    if (houseId <= 0) {
        sql = QStringLiteral(
                  "select 0 as HouseId, d.WareId, sum(t.Sign*d.Qty) as Qty, sum(t.Sign*d.Fund) as Fund from buy m, "
                  "buydl d, buytype t where m.Id=d.MastId and m.TypeId=t.Id%1 group by d.WareId union all select 0, "
                  "d.WareId, -1*sum(t.Sign*d.Qty), -1*sum(t.Sign*d.Cost) from sale m, saledl d, saletype t where "
                  "m.Id=d.MastId and m.TypeId=t.Id%1 group by d.WareId union all select 0, d.WareId, sum(d.Qty), "
                  "sum(d.Fund) from regulate m, regulatedl d where m.Id=d.MastId%1 group by d.WareId")
                  .arg(dates);
    } else {
        sql = QStringLiteral(
                  "select %1 as HouseId, WareId, sum(t.Sign*Qty) as Qty, sum(t.Sign*d.Fund) as Fund from buy m, buydl "
                  "d, buytype t where m.Id=d.MastId and m.TypeId=t.Id and HouseId=%1%2 group by WareId union all "
                  "select %1, WareId, -1*sum(t.Sign*Qty), -1*sum(t.Sign*d.Cost) from sale m, saledl d, saletype t "
                  "where m.Id=d.MastId and m.TypeId=t.Id and HouseId=%1%2 group by WareId union all select %1, WareId, "
                  "sum(Qty), sum(d.Fund) from move m, movedl d where m.Id=d.MastId and InId=%1%2 group by WareId union "
                  "all select %1, WareId, -1*sum(Qty), -1*sum(d.Fund) from move m, movedl d where m.Id=d.MastId and "
                  "OutId=%1%2 group by WareId union all select %1, WareId, sum(Qty), sum(d.Fund) from regulate m, "
                  "regulatedl d where m.Id=d.MastId and HouseId=%1%2 group by WareId")
                  .arg(houseId)
                  .arg(dates);
    }
    Open(sql);
    m_sums.clear();
    TDataSet* ds = DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // A goods item can come back once per union part, so its rows are added up: purchases of
        // 10, sales of -4 and a stock-count loss of -1 give 5.
        auto& sum = m_sums[ds->CurrentValue(1).toInt()];
        sum.first += ds->CurrentValue(2).toDouble();
        sum.second += ds->CurrentValue(3).toDouble();
    }
    ds->First();
}

TWareCalc_::TTotals TWareCalc_::Totals(int wareId) const {
    // An item without rows gets the zero pair, so all of its totals are 0.
    const auto sum = m_sums.value(wareId);
    TTotals t;
    t.Qty = RoundFloat(sum.first, DisplaySettings.QtyDecimals);
    t.Fund = RoundFloat(sum.second, DisplaySettings.MoneyDecimals);
    // Divides the already-rounded figures, so a quantity that rounds to zero gives a unit cost of
    // 0; a quantity of 3 and an amount of 10 give 3.333… before rounding to the price decimals.
    t.UnitCost = t.Qty != 0 ? RoundFloat(std::fabs(t.Fund / t.Qty), DisplaySettings.PriceDecimals) : 0;
    return t;
}
