/*
 * Saves a demo stock document as one of two bills: a stock-count regulate bill when count is set,
 * otherwise a move bill between two houses. MakeLine copies the line fields both bill line types
 * share, and SaveDemoDocument saves the bill, approving it when approve is set.
 */
#include "DemoStockSaver.h"

#include "TMoveBill.h"
#include "TRegulateBill.h"

#include "documents/DemoDocumentSaver.h"

namespace {

template <class Line> Line MakeLine(const DemoStockLine& l) {
    Line line;
    line.WareId = l.wareId;
    line.Color = l.colour;
    line.Size = l.size;
    line.Qty = l.qty;
    line.Price = l.price;
    line.Fund = l.fund;
    return line;
}

} // namespace

// Both bills are dated at midnight of doc.day; the result is whatever SaveDemoDocument returns for
// the chosen bill.
std::pair<int, QString> SaveDemoStockDocument(const DemoStockDocument& doc) {
    if (doc.count) {
        RRegulate bill;
        bill.BizDate = QDateTime(doc.day, QTime(0, 0));
        bill.HouseId = doc.houseId;
        bill.HandmanId = doc.handmanId;
        bill.Fund = doc.fund;
        for (const DemoStockLine& l : doc.lines) {
            RRegulatedl line = MakeLine<RRegulatedl>(l);
            line.BookQty = l.bookQty;
            line.ReguQty = l.counted;
            // A size entry is added only for lines with a nonzero sizeId.
            if (l.sizeId) line.Sizes.append({0, l.sizeId, l.qty, l.bookQty, l.counted});
            bill.Details.append(line);
        }
        return SaveDemoDocument<TRegulateBill>(bill, doc.approve);
    }
    RMove bill;
    bill.BizDate = QDateTime(doc.day, QTime(0, 0));
    bill.OutId = doc.houseId;
    bill.InId = doc.toHouseId;
    bill.HandmanId = doc.handmanId;
    bill.Fund = doc.fund;
    for (const DemoStockLine& l : doc.lines) {
        RMovedl line = MakeLine<RMovedl>(l);
        // Unlike the regulate bill, a move line's size entry carries only the quantity.
        if (l.sizeId) line.Sizes.append({0, l.sizeId, l.qty});
        bill.Details.append(line);
    }
    return SaveDemoDocument<TMoveBill>(bill, doc.approve);
}
