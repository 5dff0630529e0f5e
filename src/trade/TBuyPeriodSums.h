#pragma once
// Purchase sums per day (TBuyDaySums) or per month (TBuyMonthSums) for a condition.

#include "TBuyCondition.h"
#include "TTradePeriodSums.h"

class TBuyPeriodSums : public TTradePeriodSums {
public:
    using TTradePeriodSums::TTradePeriodSums;
    using TQuerySet::Open;
    // Runs the sums with the current Condition; returns the row count.
    int Open();
    TBuyCondition& Condition() { return m_condition; }

private:
    TBuyCondition m_condition;
};

class TBuyDaySums : public TBuyPeriodSums {
public:
    TBuyDaySums() : TBuyPeriodSums(TPeriod::Day) {}
};

class TBuyMonthSums : public TBuyPeriodSums {
public:
    TBuyMonthSums() : TBuyPeriodSums(TPeriod::Month) {}
};
