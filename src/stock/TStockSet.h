#pragma once
// The stock list of one warehouse on a date: every goods item left by the goods filters, with
// its quantity, unit cost and value (the two cost columns only for operators with right 48).
// Items without movements are listed with zero.

#include "TStockWhere.h"

class TStockSet : public TQyClientDataSet {
public:
    TStockSet();

    TStockWhere& Where() { return m_where; }
    // Computes the list for the condition; progress is (goods count, goods done), LostTime()
    // the seconds taken.
    void Calculate();
    // Hides the rows whose quantity is zero, or shows them again.
    void HideZeroRows(bool hide);

    TField* WareIdFld;
    TField* WareLookIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WareBrandFld;
    TField* WarePackageFld;
    TField* WareUnitFld;
    TField* WareBarCodeFld;
    TField* WareMinQtyFld;
    TField* WareMaxQtyFld;
    TField* StockQtyFld;
    TField* AvgPriceFld;
    TField* CostFundFld;

private:
    TStockWhere m_where;
};

// The goods columns the stock list, the warning list and the summaries share (their values:
// RStockGoods::Values).
void AddStockGoodsFields(TQyClientDataSet& set, int lookIdSize, int textSize);
