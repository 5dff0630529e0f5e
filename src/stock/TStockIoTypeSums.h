#pragma once
// The summary by movement type (收发类型汇总表) of one warehouse over a period: the movements
// split into purchases, sales, transfers in and out and stock-count gains and losses, each shown
// as a positive figure. Without a warehouse the movements are those of every warehouse and the
// balances are empty.

#include "TStockIoReport.h"

class TStockIoTypeSums : public TStockIoReport {
public:
    TStockIoTypeSums();

    TField *MoveInQtyFld, *MoveInFundFld, *MoveOutQtyFld, *MoveOutFundFld, *RegulatedInQtyFld, *RegulatedInFundFld,
        *RegulatedOutQtyFld, *RegulatedOutFundFld;

protected:
    QVariantList Movements(const TStockIoPeriod& period, int wareId, double& accounted) const override;
};
