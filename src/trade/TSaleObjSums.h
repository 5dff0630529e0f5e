#pragma once
// Sale sums per day (TSaleDaySums) or per month (TSaleMonthSums) for a condition, with cost,
// gross profit and profit rate.

#include "TSaleCondition.h"
#include "TSaleProfit.h"
#include "TTradePeriodSums.h"

class TSaleObjSums : public TTradePeriodSums {
public:
    explicit TSaleObjSums(TPeriod period);
    using TQuerySet::Open;
    // Runs the sums with the current Condition; returns the row count.
    int Open();
    TSaleCondition& Condition() { return m_condition; }

    TSaleProfit Profit;

private:
    TSaleCondition m_condition;
};

class TSaleDaySums : public TSaleObjSums {
public:
    TSaleDaySums() : TSaleObjSums(TPeriod::Day) {}
};

class TSaleMonthSums : public TSaleObjSums {
public:
    TSaleMonthSums() : TSaleObjSums(TPeriod::Month) {}
};
