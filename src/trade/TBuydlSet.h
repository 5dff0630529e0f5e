#pragma once
// The lines of one purchase document for the bill grid.

#include "RBuy.h"
#include "TTradeLineSet.h"

class TBuydlSet : public TTradeLineSet<RBuydl> {
public:
    TBuydlSet() : TTradeLineSet(QStringLiteral("本币金额")) {}
};
