#pragma once
// Transfer documents (tables move, movedl, movedlsizes; codes "DB"; approval right 54). A saved
// transfer keeps the code and preparation time of its first save. See TDocumentBill.

#include "RMove.h"

#include "trade/TDocumentBill.h"

struct TMoveTraits {
    using Record = RMove;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RMove& bill);
    static void ReadHeader(RMove& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RMovedl& line);
    static void ReadLine(RMovedl& line, const QSqlRecord& row);
};

class TMoveBill : public TDocumentBill<TMoveTraits> {
public:
    // The checks before saving, in the window's order; empty when the transfer may be saved.
    // Missing fields come as "\r\n必须填写以下项目: ..." alone; the other findings are collected.
    static QString Validate(const RMove& bill, bool allowDuplicateLines);
    // The stock check of the issuing warehouse, as the AfterSave of Save.
    static bool StockCheck(const RMove& bill);
};
