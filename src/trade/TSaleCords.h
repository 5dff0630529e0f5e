#pragma once
// Sale lines with every key a sales cross-tab groups by: one row per line matching the
// condition, amounts signed by the type, in local currency. The cross-tabs read the same
// statement grouped (From, AddClauses); Open lists the lines themselves.

#include "TSaleCondition.h"

#include "core/TQuerySet.h"

class TSaleCords : public TQuerySet {
public:
    TSaleCords();
    using TQuerySet::Open;
    // Lists the lines for the current Condition; returns the row count.
    int Open();
    TSaleCondition& Condition() { return m_condition; }
    const TSaleCondition& Condition() const { return m_condition; }

    // The lines "d" with their header "m", type "t", goods item "w", category "a", customer "c"
    // and district "l"; the condition's clauses over them.
    static QString From() { return TSaleCondition::LinesFrom(); }
    void AddClauses(TWhereBuilder& where) const { m_condition.AddLineClauses(where); }

    TField *BizDateFld, *Qty1Fld, *FundFld, *CostFld, *MonthxFld, *WareIdFld, *HouseIdFld, *SalemanIdFld,
        *ClientIdFld, *WarecataCodeFld, *DistCodeFld;

private:
    TSaleCondition m_condition;
};
