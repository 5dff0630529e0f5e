#pragma once
// The sale document as a value record: header, lines and size lines. The caller owns it;
// copying it copies the lines. A sale line also has a cost (saledl.Cost), written only by the
// costing through TSaleBill::WriteCost, so it is not part of the record.

#include "TradeRecords.h"

#include <QList>

// One size of a line; the size line's own key is not kept. Qty 0 removes the size line.
struct RSaledlSize {
    int SizeId = 0;
    int Qty = 0;
};
using RSaledlSizes = QList<RSaledlSize>;

struct RSaledl : TTradeLine {
    RSaledlSizes Sizes;
};
using RSaledls = QList<RSaledl>;

struct RSale : TTradeHeader {
    std::optional<int> SalemanId;
    QString SalemanName;
    QString ClientName; // ClientId is the customer
    RSaledls Details;   // in dlId order
};
