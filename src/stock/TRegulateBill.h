#pragma once
// Stock-count documents (tables regulate, regulatedl, regulatedlsizes; codes "PD"). A saved
// count keeps the code and preparation time of its first save. See TDocumentBill. Its save
// runs the negative-stock check of the counted warehouse.

#include "RRegulate.h"

#include "documents/TDocumentBill.h"

struct TRegulateTraits {
    using Record = RRegulate;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RRegulate& bill);
    static void ReadHeader(RRegulate& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RRegulatedl& line);
    static void ReadLine(RRegulatedl& line, const QSqlRecord& row);
    static QList<int> SizeExtra(const RRegudlSize& size) { return {size.BookQty, size.ReguQty}; }
    static TStockIssue StockIssue(const RRegulate& bill);
    static void ReadSizeExtra(RRegudlSize& size, const QList<int>& extra) {
        size.BookQty = extra.value(0);
        size.ReguQty = extra.value(1);
    }
};

class TRegulateBill : public TDocumentBill<TRegulateTraits> {
public:
    // The checks before saving; empty when the count may be saved. Any counted quantity,
    // including 0, is accepted; an empty one is refused.
    static QString Validate(const RRegulate& bill, bool allowDuplicateLines);
    // The line values of the counted quantities: BookQty = the warehouse's stock of the line's
    // colour and size on the count's date (without this count's own lines), Qty = ReguQty -
    // BookQty, Price = the unit cost in the warehouse now, Fund = Qty x Price to the cent; the
    // header's Fund is the lines' sum.
    static void ComputeLines(RRegulate& bill);
};
