#pragma once
// The purchase cost rate by goods item: one row per goods item (also those not bought in the
// period), limited to the chosen category's subtree, which then limits the sales total too.

#include "TCostRateSet.h"

class TWareCostRateSet : public TCostRateSet {
public:
    TWareCostRateSet();
    // Fills the rows and the published totals from Where, calling OnProgress (goods, rows)
    // after each goods item; returns the elapsed milliseconds, also kept in LostTime. Database
    // errors are thrown.
    double Query() override;

    TField* WareIdFld;
};
