#pragma once
// Stock-count documents (tables regulate, regulatedl, regulatedlsizes; codes "PD"; approval
// right 55). A saved count keeps the code and preparation time of its first save. See
// TDocumentBill.

#include "RRegulate.h"

#include "trade/TDocumentBill.h"

struct TRegulateTraits {
    using Record = RRegulate;
    static const TDocumentKind& Kind();
    static TDBParameters HeaderValues(const RRegulate& bill);
    static void ReadHeader(RRegulate& bill, const QSqlRecord& row);
    static TDBParameters LineValues(const RRegulatedl& line);
    static void ReadLine(RRegulatedl& line, const QSqlRecord& row);
    static QList<int> SizeExtra(const RRegudlSize& size) { return {size.BookQty, size.ReguQty}; }
    static void ReadSizeExtra(RRegudlSize& size, const QList<int>& extra) {
        size.BookQty = extra.value(0);
        size.ReguQty = extra.value(1);
    }
};

class TRegulateBill : public TDocumentBill<TRegulateTraits> {
public:
    // The checks before saving; empty when the count may be saved. Any counted quantity,
    // including 0, is accepted.
    static QString Validate(const RRegulate& bill, bool allowDuplicateLines);
    // The stock check of the counted warehouse, as the AfterSave of Save.
    static bool StockCheck(const RRegulate& bill);
};
