#pragma once
// The stock of one goods item in every warehouse, from the last carry-forward on; the cost
// columns only for operators with right 48.

#include "core/TQyClientDataSet.h"

class TStockByHouse : public TQyClientDataSet {
public:
    TStockByHouse();
    // One row per warehouse; empty when the goods item does not exist.
    void Calculate(int wareId);

    TField* HouseIdFld;
    TField* HouseNameFld;
    TField* StockQtyFld;
    TField* AvgPriceFld;
    TField* StockFundFld;
};

// The unit cost of a goods item in a warehouse now (0 when the item does not exist).
double StockUnitCost(int houseId, int wareId);
