#pragma once
// Recalculates the cost of goods sold. Every (warehouse, goods item) with a sale line without a
// cost (a document save clears the costs its change makes stale) is replayed over its whole
// history, and every sale line of it whose cost differs gets the new cost; the full mode
// replays every pair. The costs are written together at the end, in one transaction, each only
// while its line is still as the run read it: a line changed meanwhile keeps the change, and
// its cleared cost, for the next run.

#include "core/TSetBase.h"

class TCostUpdate {
public:
    // Progress in thousandths of a warehouse: (1000 x warehouses to do, thousandths done).
    static constexpr int ProgressPerHouse = 1000;
    TCalcProgressEvent OnProgress;
    // Replays every pair, not only those with a sale line without a cost ("重新计算").
    bool All = false;

    // Returns the number of sale lines whose cost was written.
    int Execute();
};
