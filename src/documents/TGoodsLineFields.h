#pragma once
// The goods columns every document's line set has (purchase, sale, transfer, stock count) and
// how a row of them reads into a line record. The line set creates the fields in its own order
// and points these at them.

#include "DocumentRecords.h"

#include "core/TDataSet.h"

struct TGoodsLineFields {
    TField *dlIdFld = nullptr, *MastIdFld = nullptr, *WareIdFld = nullptr, *WareCodeFld = nullptr,
           *WareNameFld = nullptr, *WarePartNoFld = nullptr, *WareBrandFld = nullptr, *WarePackageFld = nullptr,
           *WareUnitFld = nullptr, *WareInPriceFld = nullptr, *WareOutPriceFld = nullptr, *WareCostIdFld = nullptr,
           *ColorFld = nullptr, *SizeFld = nullptr, *QtyFld = nullptr, *PriceFld = nullptr, *FundFld = nullptr,
           *dlNoteFld = nullptr;

    // The goods columns of one row of the view.
    void ReadGoods(const TDataSet* ds, int row, TGoodsLine& line) const;
    static std::optional<double> Real(const QVariant& v) {
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    static QVariant Real(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }
};
