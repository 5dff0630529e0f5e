#pragma once
// One row per purchase document with the quantity, amount and count of its lines that match
// the condition, signed by the type, in local currency.

#include "TBuyCondition.h"

#include "TTradeBillSums.h"

class TBuyBillSums : public TTradeBillSums {
public:
    TBuyBillSums();
    using TQuerySet::Open;
    // Runs the list with the current Condition; returns the row count.
    int Open();
    TBuyCondition& Condition() { return m_condition; }

private:
    TBuyCondition m_condition;
};
