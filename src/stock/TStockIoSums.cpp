/*
 * Fills the receipt/issue summary's two movement pairs: receipts add up the purchase, transfer-in
 * and stock-count gain kinds, and issues add up the sale, transfer-out and stock-count loss kinds.
 */
#include "TStockIoSums.h"

TStockIoSums::TStockIoSums()
    : TStockIoReport({{"InQty", QStringLiteral("本期收入|数量")},
                      {"InFund", QStringLiteral("本期收入|金额")},
                      {"OutQty", QStringLiteral("本期发出|数量")},
                      {"OutFund", QStringLiteral("本期发出|金额")}}) {}

QVariantList TStockIoSums::Movements(const TStockIoPeriod& period, int wareId, double& accounted) const {
    TStockIoPeriod::TFigures in, out;
    // Without a warehouse both stay zero, and since there are no balances either, 平衡 is blank too.
    if (Where().HouseIdFld->AsInteger() > 0) {
        for (int type : {IoType::Buy, IoType::MoveIn, IoType::RegulateIn}) {
            in.Qty += period.Sum(wareId, type).Qty;
            in.Fund += period.Sum(wareId, type).Fund;
        }
        for (int type : {IoType::Sale, IoType::MoveOut, IoType::RegulateOut}) {
            out.Qty += period.Sum(wareId, type).Qty;
            out.Fund += period.Sum(wareId, type).Fund;
        }
    }
    accounted += in.Fund - out.Fund;
    return {EmptyWhenZero(in.Qty), EmptyWhenZero(in.Fund), EmptyWhenZero(out.Qty), EmptyWhenZero(out.Fund)};
}
