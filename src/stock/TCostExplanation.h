#pragma once
// How the cost of one sale line is made: its (warehouse, goods item) replayed over the whole
// history, as the recalculation replays it, with what the engine held when it reached the line.
// The command line's explain and the stock windows' drill-down show it.

#include "TCostCalc.h"

#include <QList>

struct TCostExplanation {
    // A part of a stock layer the line took (first in first out, last in first out).
    struct TTaken {
        int BillType = 0; // of the line that brought the layer; a carry-forward layer has 0 and no date
        int BillId = 0;
        QString BillCode;
        QDate BizDate;
        double Qty = 0;
        double UnitCost = 0;
    };

    bool Found = false; // false: no such sale line
    int HouseId = 0;
    int WareId = 0;
    int CostMethod = -1;
    RWareInout Line;         // the sale line with its computed figures (Cost, UnitCost, balance)
    double QtyBefore = 0;    // the running balance just before the line
    double FundBefore = 0;
    QList<TTaken> Taken;     // layered methods: the layers it consumed, in the order taken
    bool StoredCostIsCurrent = false;

    // The explanation of the sale line with that dlId.
    static TCostExplanation Of(int saleLineId);
};
