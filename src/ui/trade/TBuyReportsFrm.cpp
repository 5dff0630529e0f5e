/*
 * Builds the purchase reports window from a fixed table of five reports, each giving a title, a
 * factory for its data set, a numeric key, the columns to sum, a second key and a flag. Open
 * checks the reports right, can hand a condition to RunWith, then shows the window without waiting
 * and returns it.
 */
#include "ui/trade/TBuyReportsFrm.h"

#include "core/Rights.h"
#include "trade/TBuyCondition.h"
#include "core/TOperator.h"
#include "trade/TBuyBillSums.h"
#include "trade/TBuyDetails.h"
#include "trade/TBuyGathering.h"
#include "trade/TBuyPeriodSums.h"

namespace {

// The base gets the reports in this order; the day and month sums carry false in the last field
// where the other three carry true.
QList<TTradeReportsFrm::TReport> Reports() {
    using F = TTradeReportsFrm;
    // All but the settlement report sum Qty and Fund; settlement sums five money columns and no
    // quantity.
    return {{QStringLiteral("采购明细表"), F::MakeSet<TBuyDetails>, 215, {"Qty", "Fund"}, 7, true},
            {QStringLiteral("单据汇总表"), F::MakeSet<TBuyBillSums>, 244, {"Qty", "Fund", "RecpFund"}, 41, true},
            {QStringLiteral("付款汇总表"), F::MakeSet<TBuyGathering>, 252,
             {"ShldFund", "XianJieFund", "PaymentFund", "DiscountFund", "BalanceFund"}, 47, true},
            {QStringLiteral("日采购汇总表"), F::MakeSet<TBuyDaySums>, 240, {"Qty", "Fund"}, 37, false},
            {QStringLiteral("月采购汇总表"), F::MakeSet<TBuyMonthSums>, 243, {"Qty", "Fund"}, 40, false}};
}

} // namespace

TBuyReportsFrm::TBuyReportsFrm(TBillOpener opener, QWidget* parent)
    : TTradeReportsFrm(QStringLiteral("采购报表"), false, Reports(), std::move(opener), parent) {
    setObjectName(QStringLiteral("BuyReportsFrm"));
}

// The right is checked before the window is created, and RunWith comes before show, so a given
// condition is already applied when the window appears.
TBuyReportsFrm* TBuyReportsFrm::Open(QWidget* owner, TBillOpener opener, const TBuyCondition* condition) {
    Operator.RequireRight(Right::BuyReports);
    auto* frm = new TBuyReportsFrm(std::move(opener), owner);
    if (condition) frm->RunWith(*condition);
    frm->show();
    return frm;
}
