#pragma once
// The purchase document as a value record: header, lines and size lines. The caller owns it;
// copying it copies the lines.

#include "TradeRecords.h"

#include <QList>

// One size of a line. Id 0: not stored yet; Qty 0: the size line is to be removed.
struct RBuydlSize {
    int Id = 0;
    int SizeId = 0;
    int Qty = 0;
};
using RBuydlSizes = QList<RBuydlSize>;

struct RBuydl : TTradeLine {
    RBuydlSizes Sizes;
};
using RBuydls = QList<RBuydl>;

struct RBuy : TTradeHeader {
    std::optional<int> BuymanId;
    QString BuymanName;
    QString SupplierName; // ClientId is the supplier
    RBuydls Details;      // in dlId order
};
