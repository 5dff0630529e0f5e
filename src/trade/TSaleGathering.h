#pragma once
// The settlement of sale documents (see TTradeGathering): ReceiptFund is what later receipts
// settled. SalemancutIf in the condition keeps the sales already on a commission document
// (true) or those not yet on one (false); the commission's sale picker reads the latter.

#include "TSaleCondition.h"
#include "TTradeGathering.h"

class TSaleGathering : public TTradeGathering {
public:
    TSaleGathering();
    // Fills the rows for the current Condition, oldest first.
    void Open();
    TSaleCondition& Condition() { return m_condition; }

    TField *QtytFld, *ReceiptFundFld;

private:
    TSaleCondition m_condition;
};
