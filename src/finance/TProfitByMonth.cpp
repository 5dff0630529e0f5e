#include "TProfitByMonth.h"

#include "TProfitSumset.h"

#include "core/Format.h"

#include <algorithm>

// Reruns one TProfitSumset for each calendar month of the period. The four sales filters are
// copied into it once and only its two dates move; each month's rows are then added up into one
// line per month.
QList<RMonthProfit> ProfitByMonth(const TProfitWhere& where) {
    QList<RMonthProfit> months;
    if (where.BeginDateFld->IsNull() || where.EndDateFld->IsNull()) return months;
    const QDate first = where.BeginDateFld->AsDate(), last = where.EndDateFld->AsDate();
    TProfitSumset month;
    for (auto field : {&TProfitWhere::ClientIdFld, &TProfitWhere::HouseIdFld, &TProfitWhere::SalemanIdFld,
                       &TProfitWhere::TypeIdFld})
        (month.Where.*field)->SetValue((where.*field)->Value());
    for (QDate start = first; start <= last;) {
        // For example, 15 January to 10 March gives 15 to 31 January, the whole of February, then
        // 1 to 10 March.
        const QDate next = QDate(start.year(), start.month(), 1).addMonths(1);
        month.Where.BeginDateFld->SetValue(QDateTime(start, {}));
        month.Where.EndDateFld->SetValue(QDateTime(std::min(last, next.addDays(-1)), {}));
        month.Query();
        RMonthProfit row{.Month = QDate(start.year(), start.month(), 1)};
        const TDataSet* rows = month.DataSet();
        for (int r = 0; r < rows->RecordCount(); ++r) {
            // Summing every row adds the sales revenue and other income into Fund and the sales
            // cost and expenses into Cost; empty cells count as 0.
            row.Fund += rows->CellValue(r, month.FundFld->Index()).toDouble();
            row.Cost += rows->CellValue(r, month.CostFld->Index()).toDouble();
            row.Profit += rows->CellValue(r, month.ProfitFld->Index()).toDouble();
        }
        row.Fund = RoundFloat(row.Fund, 4);
        row.Cost = RoundFloat(row.Cost, 4);
        row.Profit = RoundFloat(row.Profit, 4);
        months.append(row);
        start = next;
    }
    return months;
}
