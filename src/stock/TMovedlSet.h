#pragma once
// The lines of a transfer in the bill grid, with the line values the window asks for.

#include "RMove.h"
#include "TGoodsLineSet.h"

class TMovedlSet : public TGoodsLineSet {
public:
    TMovedlSet();

    // Every row as a line record, in row order (size lines are not part of the rows).
    RMovedls AsDatas() const;
    // Empties the set, appends one row per line and moves to the first row.
    void SetAsDatas(const RMovedls& lines);

    // Appends the goods item at its unit cost in the issuing warehouse; false when there is no
    // such item.
    bool AddWare(int wareId, int outHouseId);
    // The current line's amount: quantity times price in the money format.
    void ComputeLine();
};
