#pragma once
// The sale document headers that match a condition, in business-date order, with the
// customer's contact columns for printing.

#include "TSaleCondition.h"

#include "core/TQuerySet.h"

class TSaleSet : public TQuerySet {
public:
    TSaleSet();
    using TQuerySet::Open;
    // Runs the header list with the current Condition; returns the row count.
    int Open();
    TSaleCondition& Condition() { return m_condition; }

    TField *IdFld, *CodeFld, *BizDateFld, *BillmanFld, *BillTimeFld, *CheckmanFld, *CheckTimeFld, *NoteFld,
        *ClientIdFld, *SalemanIdFld, *HouseIdFld, *ShldFundFld, *RecpFundFld, *RecpBankIdFld, *TypeIdFld,
        *TaxRateFld, *BizhongIdFld, *BizhongRateFld, *ShldFund1Fld, *RecpFund1Fld, *ShldFundCnFld;

private:
    TSaleCondition m_condition;
};
