/*
 * Builds the sale reports window from a fixed table of five reports and opens it once the sale
 * reports right has been checked. It passes true to the base where the purchase reports pass
 * false, and it takes no condition to run on opening.
 */
#include "ui/trade/TSaleReportsFrm.h"

#include "core/Rights.h"
#include "core/TOperator.h"
#include "trade/TSaleBillSums.h"
#include "trade/TSaleDetails.h"
#include "trade/TSaleGathering.h"
#include "trade/TSaleObjSums.h"

namespace {

QList<TTradeReportsFrm::TReport> Reports() {
    using F = TTradeReportsFrm;
    // Cost and Profit join Qty and Fund for the document, day and month reports; the document
    // report also sums ShldFund.
    const QStringList sums{"Qty", "Fund", "Cost", "Profit"};
    return {{QStringLiteral("销售明细表"), F::MakeSet<TSaleDetails>, 221, {"Qty", "Fund"}, 15, true},
            {QStringLiteral("单据汇总表"), F::MakeSet<TSaleBillSums>, 245, sums + QStringList{"ShldFund"}, 42, true},
            {QStringLiteral("收款汇总表"), F::MakeSet<TSaleGathering>, 251,
             {"Qtyt", "ShldFund", "XianJieFund", "ReceiptFund", "DiscountFund", "BalanceFund"}, 46, true},
            {QStringLiteral("日销售汇总表"), F::MakeSet<TSaleDaySums>, 241, sums, 38, false},
            {QStringLiteral("月销售汇总表"), F::MakeSet<TSaleMonthSums>, 242, sums, 39, false}};
}

} // namespace

TSaleReportsFrm::TSaleReportsFrm(TBillOpener opener, QWidget* parent)
    : TTradeReportsFrm(QStringLiteral("销售报表"), true, Reports(), std::move(opener), parent) {
    setObjectName(QStringLiteral("SaleReportsFrm"));
}

// The right is checked before the window is created; the window is shown without waiting and
// returned for the caller to keep.
TSaleReportsFrm* TSaleReportsFrm::Open(QWidget* owner, TBillOpener opener) {
    Operator.RequireRight(Right::SaleReports);
    auto* frm = new TSaleReportsFrm(std::move(opener), owner);
    frm->show();
    return frm;
}
