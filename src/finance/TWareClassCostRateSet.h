#pragma once
// The purchase cost rate by goods category: one row per category (with everything below it,
// so the rows of a tree overlap) in the category list's order, limited to the chosen category's
// subtree, and a last row "未归类" for goods without a category.

#include "TCostRateSet.h"

class TWareClassCostRateSet : public TCostRateSet {
public:
    TWareClassCostRateSet();
    // Fills the rows and the published totals from Where, calling OnProgress (categories, rows)
    // after each category; returns the elapsed milliseconds, also kept in LostTime. Database
    // errors are thrown.
    double Query() override;

    TField *WareClassIdFld, *WareClassPathFld;
};
