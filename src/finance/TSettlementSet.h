#pragma once
// The receipt (payment) list: one row per document with its customer (supplier), account and
// handler, the advance, other money, settled total and discount, and their sum.

#include "TFinanceListSet.h"
#include "TFinanceSide.h"

template <TSide S> class TSettlementSet : public TFinanceListSet {
public:
    TSettlementSet();

    // PartnerIdFld is the customer's ClientId (the supplier's SupplierId); SettledFundFld the
    // RecFund (PayFund) column.
    TField *PartnerIdFld, *PrefundFld, *OtherFundFld, *SettledFundFld, *DisFundFld, *TotalFundCalcFld, *SignFld,
        *BankIdFld, *TotalFundCnCalcFld;

protected:
    QString Select() const override;
    void Calculate() override;
};

extern template class TSettlementSet<TSide::Receivable>;
extern template class TSettlementSet<TSide::Payable>;

using TReceiptSet = TSettlementSet<TSide::Receivable>;
using TPaymentSet = TSettlementSet<TSide::Payable>;
