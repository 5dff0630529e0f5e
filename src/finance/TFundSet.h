#pragma once
// The receivables (payables) summary as a grid: the rows of TFundSummary under their captions,
// money shown ",0.00" and an exact 0 left empty. Customers carry their contact columns,
// suppliers only their name.

#include "TFundSummary.h"

#include "core/TQyClientDataSet.h"

template <TSide S> class TFundSet : public TQyClientDataSet {
public:
    TFundSet();
    // Fills one row per partner that passes the filter, calling OnProgress after each; returns
    // the elapsed milliseconds, also kept in LostTime.
    double Query(const TFundFilter& filter, const QDate& first, const QDate& last);
    // Prints the rows through the templates of the side's summary group (customers 19,
    // suppliers 11) with the printer the user interface installs.
    void Print();

    // PartnerIdFld is the ClientId column, of a customer or a supplier. Period by TPeriodKind.
    TField *PartnerIdFld, *BalanceAFld, *BalanceFundFld;
    std::array<TField*, KindCount> PeriodFld{};
};

extern template class TFundSet<TSide::Receivable>;
extern template class TFundSet<TSide::Payable>;

using TShldinFundSet = TFundSet<TSide::Receivable>;
using TShldoutFundSet = TFundSet<TSide::Payable>;
