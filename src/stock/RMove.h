#pragma once
// The transfer document as a value record: header, lines and size lines.

#include "documents/DocumentRecords.h"

#include <QList>

struct RMovedlSize {
    int Id = 0;
    int SizeId = 0;
    int Qty = 0;
};
using RMovedlSizes = QList<RMovedlSize>;

struct RMovedl : TGoodsLine {
    RMovedlSizes Sizes;
};
using RMovedls = QList<RMovedl>;

struct RMove : TDocumentHeader {
    std::optional<int> InId;  // receiving warehouse
    std::optional<int> OutId; // issuing warehouse
    std::optional<int> HandmanId;
    QString InName, OutName, HandmanName; // display only
    double Fund = 0;                      // WareFund: total of the lines
    RMovedls Details;                     // in dlId order
};
