#pragma once
// The negative-stock check: rows are goods items (one per document line); the check keeps the
// rows whose stock in the warehouse is below zero, with that stock.

#include "core/TQyClientDataSet.h"

class TStockCheckSet : public TQyClientDataSet {
public:
    TStockCheckSet();

    // Adds a row per goods item, in order (their details are read from the goods table).
    void AddWares(const QList<int>& wareIds);
    // Replays each row's item in the warehouse up to today, first in first out whatever the
    // item's own method; drops the rows at zero or above. True when no row is left.
    bool Check(int houseId);

    TField* WareIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WareBrandFld;
    TField* WarePackageFld;
    TField* WareUnitFld;
    TField* WareLocationFld;
    TField* WareInPriceFld;
    TField* WareOutPriceFld;
    TField* WareCostIdFld;
    TField* StockQtyFld;
};
