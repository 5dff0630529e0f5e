#pragma once
// Other income (codes "SL") and expenses ("FY"): money received into or paid out of an account
// under an item, optionally naming a customer. Header-only documents on the document pattern
// (see TDocumentBill): saved in one transaction, changed or deleted only by their preparer and
// only while unapproved, with the pattern's messages when refused.

#include "CashRecords.h"

#include "documents/TDocumentBill.h"

enum class TMoneyKind { Income, Outlay };

template <TMoneyKind K> struct TMoneyTraits {
    using Record = RMoneyDocument;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RMoneyDocument& bill);
    static void ReadHeader(RMoneyDocument& bill, const QSqlRecord& row);
};

template <TMoneyKind K> class TMoneyBill : public TDocumentBill<TMoneyTraits<K>> {
public:
    // Required fields ("\r\n必须填写以下项目: ..."), then the preparer and a positive amount.
    static QString Validate(const RMoneyDocument& bill);
    // The local amount: Fund1 times the rate, to the cent.
    static void ComputeAmounts(RMoneyDocument& bill);
};

extern template struct TMoneyTraits<TMoneyKind::Income>;
extern template struct TMoneyTraits<TMoneyKind::Outlay>;
extern template class TMoneyBill<TMoneyKind::Income>;
extern template class TMoneyBill<TMoneyKind::Outlay>;

using TIncomeBill = TMoneyBill<TMoneyKind::Income>;
using TOutlayBill = TMoneyBill<TMoneyKind::Outlay>;
