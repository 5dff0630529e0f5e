#pragma once
// Quantity and amount totals per goods item, of one warehouse or of all warehouses together,
// summed from the documents up to a date (the whole history; carry-forwards are not used).

#include "core/TQuerySet.h"

#include <QDate>

class TWareCalc_ : public TQuerySet {
public:
    // Warehouse 0 or less: all warehouses (transfers cancel out and are left out). Null date: all.
    void Load(int houseId, const QDate& endDate = {});

    struct TTotals {
        double Qty = 0;
        double Fund = 0;
        double UnitCost = 0;
    };
    // The totals of one goods item, written with the display formats and read back.
    TTotals Totals(int wareId) const;

private:
    QHash<int, QPair<double, double>> m_sums;
};
