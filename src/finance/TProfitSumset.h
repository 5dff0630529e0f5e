#pragma once
// The operating profit summary of a period: one row for the sales (net of returns, their
// revenue and cost of goods sold from the sale lines), one row per other-income item and one
// per expense item, also items without movement, each with its profit contribution; the three
// money columns summed give the operating profit. Other income and expenses count in the
// local currency whatever their approval state. A sale line without a cost (null, or 0, which
// is also what goods issued without stock behind them keep after the cost recalculation) is
// counted in Uncosted, so that a margin is never shown as full without saying so.

#include "TProfitWhere.h"

#include "core/TQyClientDataSet.h"

class TProfitSumset : public TQyClientDataSet {
public:
    TProfitSumset();
    // Fills the summary from Where; returns the elapsed milliseconds, also kept in LostTime.
    // Database errors are thrown.
    double Query();

    TProfitWhere Where;
    TField *TypeNameFld, *ItemNameFld, *FundFld, *CostFld, *ProfitFld;
    // Sale lines of the sales row without a cost yet.
    int Uncosted = 0;
};
