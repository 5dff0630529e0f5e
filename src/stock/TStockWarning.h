#pragma once
// Goods whose total stock over all warehouses is below their floor or above their ceiling
// (a floor or ceiling of 0 is not set).

#include "core/TQyClientDataSet.h"

class TStockWarning : public TQyClientDataSet {
public:
    TStockWarning();
    // Progress is (goods with a floor or ceiling, goods done).
    void Calculate();

    TField* StockQtyFld;
};
