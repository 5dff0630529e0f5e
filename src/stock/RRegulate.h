#pragma once
// The stock-count document as a value record: header, lines and size lines. A line's Qty is
// the gain (positive) or loss (negative): counted minus book quantity.

#include "documents/DocumentRecords.h"

#include <QList>

struct RRegudlSize {
    int Id = 0;
    int SizeId = 0;
    int Qty = 0;
    int BookQty = 0;
    int ReguQty = 0;
};
using RRegudlSizes = QList<RRegudlSize>;

struct RRegulatedl : TGoodsLine {
    std::optional<double> BookQty; // 账面数量
    std::optional<double> ReguQty; // 盘点数量
    RRegudlSizes Sizes;
};
using RRegulatedls = QList<RRegulatedl>;

struct RRegulate : TDocumentHeader {
    std::optional<int> HouseId;
    std::optional<int> HandmanId;
    QString HouseName, HandmanName; // display only
    double Fund = 0;
    RRegulatedls Details; // in dlId order
};
