#pragma once
// The lines of one sale document for the bill grid.

#include "RSale.h"
#include "TTradeLineSet.h"

class TSaledlSet : public TTradeLineSet<RSaledl> {
public:
    TSaledlSet() : TTradeLineSet(QStringLiteral("本币额")) {}
};
