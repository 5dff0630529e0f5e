#pragma once
// One customer's (supplier's) ledger as a grid: the lines of TPartnerLedger under their
// captions, by document (TShldinBook) or by goods line (TShldinBookdl). The money columns read
// "应收款|..." for a customer and "应付款|..." for a supplier.

#include "TPartnerLedger.h"

#include "core/TQyClientDataSet.h"

template <TSide S, TPartnerLedger::TDetail D> class TLedgerSet : public TQyClientDataSet {
public:
    TLedgerSet();
    // Fills the ledger of the partner from the first to the last day; returns the elapsed
    // milliseconds, also kept in LostTime.
    double Query(int partnerId, const QDate& first, const QDate& last);

    TField *BizDateFld, *BriefFld, *InFundFld, *OutFundFld, *BalanceFld, *BillIdFld, *TypeIdFld, *BillCodeFld,
        *BillNoteFld, *HouseNameFld;
};

extern template class TLedgerSet<TSide::Receivable, TPartnerLedger::TDetail::ByDocument>;
extern template class TLedgerSet<TSide::Receivable, TPartnerLedger::TDetail::ByGoods>;
extern template class TLedgerSet<TSide::Payable, TPartnerLedger::TDetail::ByDocument>;
extern template class TLedgerSet<TSide::Payable, TPartnerLedger::TDetail::ByGoods>;

using TShldinBook = TLedgerSet<TSide::Receivable, TPartnerLedger::TDetail::ByDocument>;
using TShldinBookdl = TLedgerSet<TSide::Receivable, TPartnerLedger::TDetail::ByGoods>;
using TShldoutBook = TLedgerSet<TSide::Payable, TPartnerLedger::TDetail::ByDocument>;
using TShldoutBookdl = TLedgerSet<TSide::Payable, TPartnerLedger::TDetail::ByGoods>;
