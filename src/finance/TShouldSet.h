#pragma once
// The other receivable (payable) list: one row per document with its customer (supplier),
// item, handler, amount and direction.

#include "TFinanceListSet.h"
#include "TFinanceSide.h"

template <TSide S> class TShouldSet : public TFinanceListSet {
public:
    TShouldSet();

    // PartnerIdFld is the ClientId column, of a customer or a supplier.
    TField *PartnerIdFld, *ItemIdFld, *FundFld, *SignFld, *FundCnCalcFld;

protected:
    QString Select() const override;
    void Calculate() override;
};

extern template class TShouldSet<TSide::Receivable>;
extern template class TShouldSet<TSide::Payable>;

using TShldinSet = TShouldSet<TSide::Receivable>;
using TShldoutSet = TShouldSet<TSide::Payable>;
