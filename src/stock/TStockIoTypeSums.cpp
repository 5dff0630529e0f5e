/*
 * Fills the six movement pairs of the summary by type, one pair per IoType, and each cell holds
 * the absolute value of its figure. The accounted amount treats purchases, transfers in and
 * stock-count gains as receipts and the other three kinds as issues. 平衡 therefore rests on the
 * same magnitudes the grid shows.
 */
#include "TStockIoTypeSums.h"

#include <cmath>

TStockIoTypeSums::TStockIoTypeSums()
    : TStockIoReport({{"InQty", QStringLiteral("本期购入|数量")},
                      {"InFund", QStringLiteral("本期购入|金额")},
                      {"OutQty", QStringLiteral("本期发出|数量")},
                      {"OutFund", QStringLiteral("本期发出|金额")},
                      {"MoveInQty", QStringLiteral("本期拨入|数量")},
                      {"MoveInFund", QStringLiteral("本期拨入|金额")},
                      {"MoveOutQty", QStringLiteral("本期拨出|数量")},
                      {"MoveOutFund", QStringLiteral("本期拨出|金额")},
                      {"RegulatedInQty", QStringLiteral("本期盘盈|数量")},
                      {"RegulatedInFund", QStringLiteral("本期盘盈|金额")},
                      {"RegulatedOutQty", QStringLiteral("本期盘亏|数量")},
                      {"RegulatedOutFund", QStringLiteral("本期盘亏|金额")}}) {
    MoveInQtyFld = FieldByName(QStringLiteral("MoveInQty"));
    MoveInFundFld = FieldByName(QStringLiteral("MoveInFund"));
    MoveOutQtyFld = FieldByName(QStringLiteral("MoveOutQty"));
    MoveOutFundFld = FieldByName(QStringLiteral("MoveOutFund"));
    RegulatedInQtyFld = FieldByName(QStringLiteral("RegulatedInQty"));
    RegulatedInFundFld = FieldByName(QStringLiteral("RegulatedInFund"));
    RegulatedOutQtyFld = FieldByName(QStringLiteral("RegulatedOutQty"));
    RegulatedOutFundFld = FieldByName(QStringLiteral("RegulatedOutFund"));
}

QVariantList TStockIoTypeSums::Movements(const TStockIoPeriod& period, int wareId, double& accounted) const {
    QVariantList row;
    // This order must match the constructor's column pairs: Buy fills InQty/InFund, Sale fills
    // OutQty/OutFund, and transfers in and out, stock-count gains and losses follow in turn.
    for (int type : {IoType::Buy, IoType::Sale, IoType::MoveIn, IoType::MoveOut, IoType::RegulateIn,
                     IoType::RegulateOut}) {
        const auto s = period.Sum(wareId, type);
        row << EmptyWhenZero(std::fabs(s.Qty)) << EmptyWhenZero(std::fabs(s.Fund));
        const bool receipt = type == IoType::Buy || type == IoType::MoveIn || type == IoType::RegulateIn;
        // The sign comes from the kind, not from the sum: a sale sum of 80 and one of -80 both
        // take 80 from accounted.
        accounted += receipt ? std::fabs(s.Fund) : -std::fabs(s.Fund);
    }
    return row;
}
