#pragma once
// Receipts (tables receipt, receiptdl; codes "SK") and payments (payment, paymentdl; "FK"): money
// from a customer or to a supplier, one line per settled sale or purchase document, plus an
// advance, other money and a discount. One implementation, instantiated for each side; see
// TDocumentBill for the pattern.
//
// A save never lets a document's settled total (on the spot, settlement lines and their
// discounts) go past its amount: the settled documents are locked inside the save's transaction
// and the sums read after this save's lines are written, so of two workstations settling the
// same document at once the second sees the first's lines and is refused when together they
// would settle too much.

#include "FinanceRecords.h"
#include "TFinanceSide.h"

#include "documents/TDocumentBill.h"

#include <functional>

template <TSide S> struct TSettlementTraits {
    using Record = RSettlement;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RSettlement& bill);
    static void ReadHeader(RSettlement& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RSettlementdl& line);
    static void ReadLine(RSettlementdl& line, const QSqlRecord& row);
};

template <TSide S> class TSettlementBill : public TDocumentBill<TSettlementTraits<S>> {
public:
    // As TDocumentBill::Save, and refused with a message when a settled document would be
    // settled past its amount, no longer exists or is in another currency than the bill.
    static bool Save(RSettlement& bill, QString& message);
    // Run inside a save's transaction once its over-settlement check has passed, just before the
    // commit. Tests only: holds a save open while another workstation saves.
    static inline std::function<void()> AfterCheck;
    // The checks before saving: required fields ("\r\n必须填写以下项目: ..."), then the preparer,
    // lines that settle nothing or a negative amount or discount ("本次结算必须大于0") and the
    // lines that name the same document twice. Empty when the document may be saved.
    static QString Validate(const RSettlement& bill);
    // The header totals from the lines, and every local amount as the document-currency amount
    // times the rate, to the cent.
    static void ComputeAmounts(RSettlement& bill);
    // Copies each line's document code from its settled document (empty when there is none).
    static void ReadDocumentCodes(RSettlement& bill);
    // Why the bill may not settle its documents: one no longer exists or is in another
    // currency than the bill. Empty when it may.
    static QString DocumentsRefused(const RSettlement& bill);
    // Why the settled documents of the bill, as saved so far in this transaction, would be
    // settled past their amounts; empty when they are not.
    static QString OverSettlement(const RSettlement& bill);
};

extern template struct TSettlementTraits<TSide::Receivable>;
extern template struct TSettlementTraits<TSide::Payable>;
extern template class TSettlementBill<TSide::Receivable>;
extern template class TSettlementBill<TSide::Payable>;

using TReceiptBill = TSettlementBill<TSide::Receivable>;
using TPaymentBill = TSettlementBill<TSide::Payable>;
