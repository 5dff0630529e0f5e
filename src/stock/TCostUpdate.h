#pragma once
// Recalculates the cost of goods sold: every (warehouse, goods item) that has a sale line
// without a cost is replayed over its whole history, and every sale line of it whose cost
// differs gets the new cost. The costs are written together at the end, in one transaction.

#include "core/TSetBase.h"

class TCostUpdate {
public:
    // Progress in thousandths of a warehouse: (1000 x warehouses to do, thousandths done).
    static constexpr int ProgressPerHouse = 1000;
    TCalcProgressEvent OnProgress;

    // Returns the number of sale lines whose cost was written.
    int Execute();
};
