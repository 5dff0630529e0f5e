#pragma once
// One row per sale document with the quantity, amount, cost and count of its lines that match
// the condition, its gross profit and profit rate, signed by the type, in local currency.

#include "TSaleCondition.h"
#include "TSaleProfit.h"

#include "TTradeBillSums.h"

class TSaleBillSums : public TTradeBillSums {
public:
    TSaleBillSums();
    using TQuerySet::Open;
    // Runs the list with the current Condition; returns the row count.
    int Open();
    TSaleCondition& Condition() { return m_condition; }

    TSaleProfit Profit;

private:
    TSaleCondition m_condition;
};
