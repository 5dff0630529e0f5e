#pragma once
// What the two movement summaries share: the condition, one row per goods item left by its
// goods filters with the opening balance, the period's movements (each summary its own columns)
// and the closing balance of the costing engine, and "平衡", the closing value less what the
// movements account for. Zero figures are left empty, so the grid shows a blank.

#include "TStockIoPeriod.h"
#include "TWareIosumWhere.h"

#include "core/TQyClientDataSet.h"

class TStockIoReport : public TQyClientDataSet {
public:
    TWareIosumWhere& Where() { return m_where; }
    const TWareIosumWhere& Where() const { return m_where; }
    // Progress is (goods count, goods done); LostTime() the seconds taken.
    void Calculate();
    // Hides the goods without any movement in the period, or shows them again.
    void HideRowsWithoutMovement(bool hide);

    TField *WareIdFld, *WareCodeFld, *StockAFld, *FundAFld, *InQtyFld, *InFundFld, *OutQtyFld, *OutFundFld,
        *StockZFld, *FundZFld, *PingHengFld;

protected:
    struct TColumn {
        const char* Name;
        QString Label;
    };
    // The movement columns, in pairs of quantity and amount; the first pair is In, the second Out.
    explicit TStockIoReport(const QList<TColumn>& movements);

    // The movement columns of one goods item, and the amount they account for (receipts less
    // issues).
    virtual QVariantList Movements(const TStockIoPeriod& period, int wareId, double& accounted) const = 0;

private:
    TWareIosumWhere m_where;
    QString m_movedFilter;
};
