#pragma once
// The negative-stock check: rows are goods items (one per document line); the check keeps the
// rows whose stock in the warehouse is below zero, with that stock.

#include "core/TQyClientDataSet.h"

#include <QDate>
#include <QHash>

class TStockCheckSet : public TQyClientDataSet {
public:
    TStockCheckSet();

    // Adds a row per goods item, in order (their details are read from the goods table).
    void AddWares(const QList<int>& wareIds);
    // Sums each row's item in the warehouse up to the date (null: today); drops the rows at zero
    // or above. True when no row is left.
    bool Check(int houseId, const QDate& endDate = {});
    // Gives each row its stock from the balances (an item missing there has none) and drops the
    // rows at zero or above. True when no row is left.
    bool Keep(const QHash<int, double>& balances);
    // The goods items of the rows, each once, in row order.
    QList<int> WareIds() const;

    TField* WareIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WareBrandFld;
    TField* WarePackageFld;
    TField* WareUnitFld;
    TField* WareLocationFld;
    TField* WareInPriceFld;
    TField* WareOutPriceFld;
    TField* WareCostIdFld;
    TField* StockQtyFld;
};
