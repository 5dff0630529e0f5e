#pragma once
// Other receivables (table fn_shouldin, codes "YS") and other payables (fn_shouldout, "YF"):
// one amount that raises or lowers what a customer owes the firm, or what the firm owes a
// supplier, under an item. Header-only documents on the document pattern (see TDocumentBill),
// so only their preparer changes or deletes them, only while unapproved, with the pattern's
// messages when refused.

#include "FinanceRecords.h"
#include "TFinanceSide.h"

#include "documents/TDocumentBill.h"

template <TSide S> struct TShouldTraits {
    using Record = RShould;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RShould& bill);
    static void ReadHeader(RShould& bill, const QSqlRecord& row);
};

template <TSide S> class TShouldBill : public TDocumentBill<TShouldTraits<S>> {
public:
    // Required fields ("\r\n必须填写以下项目: ..."), then the preparer and a positive amount.
    static QString Validate(const RShould& bill);
    // The local amount: Fund1 times the rate, to the cent.
    static void ComputeAmounts(RShould& bill);
};

extern template struct TShouldTraits<TSide::Receivable>;
extern template struct TShouldTraits<TSide::Payable>;
extern template class TShouldBill<TSide::Receivable>;
extern template class TShouldBill<TSide::Payable>;

using TShldinBill = TShouldBill<TSide::Receivable>;
using TShldoutBill = TShouldBill<TSide::Payable>;
