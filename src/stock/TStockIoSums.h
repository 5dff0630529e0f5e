#pragma once
// The receipt / issue / balance summary (收发存汇总表) of one warehouse over a period: what came
// in and went out of each goods item between its opening and closing balance. Receipts net
// purchase returns against purchases; issues net sale returns against sales and are valued at
// the sale amount, so "平衡" shows what the costing made of the difference. Without a warehouse
// there is nothing to sum.

#include "TStockIoReport.h"

class TStockIoSums : public TStockIoReport {
public:
    TStockIoSums();

protected:
    QVariantList Movements(const TStockIoPeriod& period, int wareId, double& accounted) const override;
};
