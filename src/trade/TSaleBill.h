#pragma once
// Sale documents (tables sale, saledl, saledlsizes; codes "XS"). Stateless: every operation
// works on the record passed in. See TDocumentBill for the pattern. Saving never writes a
// line's cost, and a line whose goods item or quantity changed loses its cost, so that the cost
// recalculation takes it up again. A sale moves the stock of its warehouse, so its save runs
// the negative-stock check.

#include "RSale.h"

#include "documents/TDocumentBill.h"

struct TSaleTraits {
    using Record = RSale;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RSale& bill);
    static void ReadHeader(RSale& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RSaledl& line) { return TradeLineValues(line); }
    static void ReadLine(RSaledl& line, const QSqlRecord& row) { ReadTradeLine(line, row); }
    static TStockIssue StockIssue(const RSale& bill);
};

class TSaleBill : public TDocumentBill<TSaleTraits> {
public:
    // As every document's Save; money paid on the spot without an account is refused first,
    // with the message of Validate, whoever saves (window, post, demonstration, import).
    static bool Save(RSale& bill, QString& message, const AfterSave& afterSave = {});
    // The checks before saving, as TBuyBill::Validate with customer and salesman.
    static QString Validate(const RSale& bill);
    // Stores the cost of goods sold of one line (local currency, the line's total); false when
    // the line no longer exists.
    static bool WriteCost(int dlId, double cost);
};
