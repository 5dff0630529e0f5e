#pragma once
// Bank transfers (table fn_bnktransfer, codes "BT"): money taken out of one account and put into
// another; as a currency exchange ("外币兑换") the amount put in differs from the amount taken
// out. A header-only document on the document pattern (see TDocumentBill), guarded like the
// others by its preparer and its approval.

#include "CashRecords.h"

#include "documents/TDocumentBill.h"

struct TBnkTransferTraits {
    using Record = RBnkTransfer;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RBnkTransfer& bill);
    static void ReadHeader(RBnkTransfer& bill, const QSqlRecord& row);
};

class TBnkTransferBill : public TDocumentBill<TBnkTransferTraits> {
public:
    // Required fields, then the preparer and positive amounts.
    static QString Validate(const RBnkTransfer& bill);
    // Amounts to the cent; without an exchange what arrives is what left.
    static void ComputeAmounts(RBnkTransfer& bill);
};
