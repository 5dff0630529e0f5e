#pragma once
// The purchase document headers that match a condition, in business-date order.

#include "TBuyCondition.h"

#include "core/TQuerySet.h"

class TBuySet : public TQuerySet {
public:
    TBuySet();
    using TQuerySet::Open;
    // Runs the header list with the current Condition; returns the row count.
    int Open();
    TBuyCondition& Condition() { return m_condition; }

    TField *IdFld, *CodeFld, *BizDateFld, *BillmanFld, *BillTimeFld, *CheckmanFld, *CheckTimeFld, *NoteFld,
        *SupplierIdFld, *BuymanIdFld, *HouseIdFld, *ShldFundFld, *RecpFundFld, *RecpBankIdFld, *TypeIdFld,
        *TaxRateFld, *BizhongIdFld, *BizhongRateFld, *ShldFund1Fld, *RecpFund1Fld, *ShldFundCnFld;

private:
    TBuyCondition m_condition;
};
