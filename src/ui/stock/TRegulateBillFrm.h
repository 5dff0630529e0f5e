#pragma once
// The stock-count window ("盘点单"): counted quantities of one warehouse beside the book
// quantities of their colour and size on the count's date, and the gain or loss.

#include "ui/stock/TRegulateFinderFrm.h"
#include "ui/stock/TStockDocFrm.h"
#include "stock/TMoveSet.h"
#include "stock/TRegulateBill.h"
#include "stock/TRegulatedlSet.h"

struct TRegulateWindowKind {
    using Record = RRegulate;
    using Bill = TRegulateBill;
    using LineSet = TRegulatedlSet;
    using ListSet = TRegulateSet;
    using Finder = TRegulateFinderFrm;
    static TStockBillWindowInfo Info();
    static void ShowHouses(TStockBillFrm& frm, const RRegulate& r);
    static void ReadHouses(TStockBillFrm& frm, RRegulate& r);
};

class TRegulateBillFrm : public TStockDocFrm<TRegulateWindowKind> {
    Q_OBJECT
public:
    explicit TRegulateBillFrm(QWidget* parent = nullptr);
    static bool Open(QWidget* owner, int id, TRegulateBillFrm** window = nullptr);

    QAction* WarePropAction1;

protected:
    // A posted line's book quantity, gain or loss and amount.
    void LinePosted(int row) override;

private:
    // Another warehouse or date: every line's book quantity again.
    void RecountLines();
};
