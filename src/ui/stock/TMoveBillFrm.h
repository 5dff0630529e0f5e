#pragma once
// The transfer window ("调拨单"): goods from the issuing warehouse to the receiving one, each line
// at its unit cost in the issuing warehouse.

#include "ui/stock/TMoveFinderFrm.h"
#include "ui/stock/TStockDocFrm.h"
#include "stock/TMoveBill.h"
#include "stock/TMoveSet.h"
#include "stock/TMovedlSet.h"

struct TMoveWindowKind {
    using Record = RMove;
    using Bill = TMoveBill;
    using LineSet = TMovedlSet;
    using ListSet = TMoveSet;
    using Finder = TMoveFinderFrm;
    static TStockBillWindowInfo Info();
    static void ShowHouses(TStockBillFrm& frm, const RMove& r);
    static void ReadHouses(TStockBillFrm& frm, RMove& r);
};

class TMoveBillFrm : public TStockDocFrm<TMoveWindowKind> {
    Q_OBJECT
public:
    explicit TMoveBillFrm(QWidget* parent = nullptr) : TStockDocFrm(parent) {}
    // Creates the window, loads the transfer (0 or less: the latest one) and shows it; false
    // when none was found (the window then shows nothing, state 3).
    static bool Open(QWidget* owner, int id, TMoveBillFrm** window = nullptr);

protected:
    // A posted line's amount: quantity times price.
    void LinePosted(int row) override;
};
