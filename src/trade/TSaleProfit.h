#pragma once
// The cost, gross profit and profit rate columns of the sales sums. Profit = Fund - Cost and
// the rate = Profit / Fund x 100 truncated toward zero; both stay empty when Fund is 0 and when
// a line of the row has no cost yet (a rate from a missing cost would be wrong, not small).

#include "core/TSqlSet.h"

class TSaleProfit {
public:
    // Adds Cost, Profit and ProfitRate, and the hidden count of lines without a cost.
    void AddFields(TSqlSet& set);
    // The select columns that fill them, over the sale lines "d" and type "t".
    static QString Columns();
    // Computes Profit and ProfitRate of every row from the fund and the cost.
    void Fill(TDataSet* data, const TField* fund) const;

    TField *CostFld = nullptr, *ProfitFld = nullptr, *ProfitRateFld = nullptr, *UncostedFld = nullptr;
};
