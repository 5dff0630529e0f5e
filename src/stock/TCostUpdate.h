#pragma once
// Recalculates the cost of goods sold: every (warehouse, goods item) that has a sale line
// without a cost is replayed over its whole history, and every sale line of it whose cost
// differs gets the new cost. Costs are written in bulk per warehouse.

#include "core/TSetBase.h"

class TCostUpdate {
public:
    TCalcProgressEvent OnProgress; // (pairs to do, pairs done)

    // Returns the number of sale lines whose cost was written.
    int Execute();
};
