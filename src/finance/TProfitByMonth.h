#pragma once
// The operating profit month by month: the summary is run for each calendar month of the
// period (the first and last cut to the period) under the same sales conditions, so the
// months add up to the figure of the whole period.

#include "TProfitWhere.h"

#include <QDate>
#include <QList>

struct RMonthProfit {
    QDate Month; // its first day
    double Fund = 0, Cost = 0, Profit = 0;
};

// Empty unless both dates of the conditions are set. Database errors are thrown.
QList<RMonthProfit> ProfitByMonth(const TProfitWhere& where);
