#pragma once
// Sale detail lines that match a condition, signed by the sale type (returns negative): at most
// 2000 lines unless Top is set, newest first when OrderByDateDesc is set.

#include "TSaleCondition.h"
#include "TTradeDetails.h"

class TSaleDetails : public TTradeDetails {
public:
    TSaleDetails();
    using TQuerySet::Open;
    // Runs the list with the current Condition; returns the row count.
    int Open();
    TSaleCondition& Condition() { return m_condition; }

    TField *ClientIdFld, *SalemanIdFld;

private:
    TSaleCondition m_condition;
};
