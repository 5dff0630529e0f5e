#pragma once
// The other income and expense lists (one row per document with its item, account, amount,
// customer and handler) and the bank transfer list (with both accounts and amounts). Each
// shows the amount in capitals when it holds one document, for printing it.

#include "TBillFinder.h"
#include "TFinanceListSet.h"
#include "TMoneyBill.h"
#include "TOutlayWhere.h"

template <TMoneyKind K> class TMoneySet : public TFinanceListSet {
public:
    TMoneySet();

    TField *ItemIdFld, *BankIdFld, *FundFld, *ClientIdFld, *FundCnCalcFld;

protected:
    QString Select() const override;
    void Calculate() override;
};

extern template class TMoneySet<TMoneyKind::Income>;
extern template class TMoneySet<TMoneyKind::Outlay>;

using TIncomeWhere = TFinanceWhere;
using TBnkTransferWhere = TFinanceWhere;

using TIncomeSet = TMoneySet<TMoneyKind::Income>;
using TIncomeFinder = TBillFinder<TIncomeSet>;

// The expense list has conditions of its own (TOutlayWhere), in place of the period's.
class TOutlaySet : public TMoneySet<TMoneyKind::Outlay> {
public:
    TOutlayWhere& Where() { return m_outlayWhere; }
    // Opens the list with the expense conditions, by business date and Id; returns the row count.
    int Query();

protected:
    void Calculate() override;

private:
    TOutlayWhere m_outlayWhere;
};

using TOutlayFinder = TBillFinder<TOutlaySet>;

class TBnkTransferSet : public TFinanceListSet {
public:
    TBnkTransferSet();

    TField *InIdFld, *OutIdFld, *OutFundFld, *InFundFld, *FundCnCalcFld;

protected:
    QString Select() const override;
    void Calculate() override;
};

using TBnkTransferFinder = TBillFinder<TBnkTransferSet>;
