#pragma once
// Transfer documents (tables move, movedl, movedlsizes; codes "DB"). A saved transfer keeps the
// code and preparation time of its first save. See TDocumentBill. Its save runs the
// negative-stock check of the issuing warehouse.

#include "RMove.h"

#include "documents/TDocumentBill.h"

struct TMoveTraits {
    using Record = RMove;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RMove& bill);
    static void ReadHeader(RMove& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RMovedl& line);
    static void ReadLine(RMovedl& line, const QSqlRecord& row);
    static TStockIssue StockIssue(const RMove& bill);
};

class TMoveBill : public TDocumentBill<TMoveTraits> {
public:
    // The checks before saving, in the window's order; empty when the transfer may be saved.
    // Missing fields come as "\r\n必须填写以下项目: ..." alone; the other findings are collected.
    static QString Validate(const RMove& bill, bool allowDuplicateLines);
    // Prices every line at the goods item's unit cost in the issuing warehouse now, with Fund =
    // Qty x Price to the cent, and sets the header's Fund to the lines' sum.
    static void PriceLines(RMove& bill);
};
