#pragma once
// Purchase detail lines that match a condition, signed by the purchase type (returns negative):
// at most 2000 lines unless Top is set, newest first when OrderByDateDesc is set.

#include "TBuyCondition.h"
#include "TTradeDetails.h"

class TBuyDetails : public TTradeDetails {
public:
    TBuyDetails();
    using TQuerySet::Open;
    // Runs the list with the current Condition; returns the row count.
    int Open();
    TBuyCondition& Condition() { return m_condition; }

    TField *ClientIdFld, *BuymanIdFld;

private:
    TBuyCondition m_condition;
};
