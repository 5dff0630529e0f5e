#pragma once
// How one sale (purchase) document was settled, as a grid: the rows of TSettlementTrail under
// the captions of receipts (收款...) or payments (付款...).

#include "TSettlementTrail.h"

#include "core/TQyClientDataSet.h"

template <TSide S> class TTrailSet : public TQyClientDataSet {
public:
    TTrailSet();
    // Fills the trail of the sale (purchase) document; returns the row count.
    int Query(int documentId);

    TField *RecfundFld, *DisfundFld, *BillIdFld, *BillTypeFld;
};

extern template class TTrailSet<TSide::Receivable>;
extern template class TTrailSet<TSide::Payable>;

using TRecetailSet = TTrailSet<TSide::Receivable>;
using TPaycordSet = TTrailSet<TSide::Payable>;
