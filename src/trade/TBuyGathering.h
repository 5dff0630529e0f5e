#pragma once
// The settlement of purchase documents (see TTradeGathering): PaymentFund is what later
// payments settled.

#include "TBuyCondition.h"
#include "TTradeGathering.h"

class TBuyGathering : public TTradeGathering {
public:
    TBuyGathering();
    // Fills the rows for the current Condition, oldest first.
    void Open();
    TBuyCondition& Condition() { return m_condition; }

    TField* PaymentFundFld;

private:
    TBuyCondition m_condition;
};
