/*
 * Adds the cost and profit fields to a sums set and gives the SQL for Cost and the uncosted-line
 * count. Profit and ProfitRate are computed in memory after the rows load.
 */
#include "TSaleProfit.h"

#include "core/Format.h"

#include <cmath>

void TSaleProfit::AddFields(TSqlSet& set) {
    CostFld = set.AddField<TFloatField>(QStringLiteral("Cost"), QStringLiteral("成本"));
    CostFld->DisplayFormat = QStringLiteral("0.##");
    ProfitFld = set.AddField<TFloatField>(QStringLiteral("Profit"), QStringLiteral("毛利"));
    ProfitFld->DisplayFormat = QStringLiteral("0.##");
    ProfitRateFld = set.AddField<TFloatField>(QStringLiteral("ProfitRate"), QStringLiteral("毛利率(%)"));
    UncostedFld = set.AddField<TIntegerField>(QStringLiteral("Uncosted"), {}, false);
}

// Profit and ProfitRate are selected as typed nulls, so the columns exist and stay empty for the
// rows Fill skips.
QString TSaleProfit::Columns() {
    // A cost of 0 is what the cost recalculation has yet to fill, as a cleared one (null).
    return QStringLiteral("sum(t.Sign*d.Cost) as Cost, sum(case when d.Cost is null or d.Cost=0 then 1 else 0 end) "
                          "as Uncosted, cast(null as double precision) as Profit, cast(null as double precision) as "
                          "ProfitRate");
}

void TSaleProfit::Fill(TDataSet* data, const TField* fund) const {
    data->DisableControls();
    for (int row = 0; row < data->RecordCount(); ++row) {
        const double amount = data->CellValue(row, fund->Index()).toDouble();
        if (amount == 0 || data->CellValue(row, UncostedFld->Index()).toInt() > 0) continue;
        const double profit = RoundFloat(amount - data->CellValue(row, CostFld->Index()).toDouble(), 4);
        data->SetCellValue(row, ProfitFld->Index(), profit);
        // Rounding to 6 places before truncating keeps 28.9999999999 from becoming 28. For
        // example, fund 300 and cost 200 give profit 100 and a rate of 33.333333, truncated to 33.
        data->SetCellValue(row, ProfitRateFld->Index(), std::trunc(RoundFloat(profit / amount * 100, 6)));
    }
    data->First();
    data->EnableControls();
}
