#pragma once
// Purchase documents (tables buy, buydl, buydlsizes; codes "CG"). Stateless: every operation
// works on the record passed in. See TDocumentBill for the pattern. A purchase moves the stock
// of its warehouse (a return takes it out), so its save runs the negative-stock check.

#include "RBuy.h"

#include "documents/TDocumentBill.h"

struct TBuyTraits {
    using Record = RBuy;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RBuy& bill);
    static void ReadHeader(RBuy& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RBuydl& line) { return TradeLineValues(line); }
    static void ReadLine(RBuydl& line, const QSqlRecord& row) { ReadTradeLine(line, row); }
    static TStockIssue StockIssue(const RBuy& bill);
};

class TBuyBill : public TDocumentBill<TBuyTraits> {
public:
    // As every document's Save; money paid on the spot without an account is refused first,
    // with the message of Validate, whoever saves (window, post, demonstration, import).
    static bool Save(RBuy& bill, QString& message, const AfterSave& afterSave = {});
    // The checks before saving, in the window's order; empty when the purchase may be saved.
    // Missing fields (type, supplier, warehouse, buyer, currency) come as
    // "\r\n必须填写以下项目: ..." alone; then a rate of 0 or below, no lines, line quantities and
    // repeated goods items (always checked) are collected into one text.
    static QString Validate(const RBuy& bill);
};
