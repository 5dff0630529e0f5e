/*
 * Lists the stock report operations under their action names. Most of them are built by one
 * template that tests the right before it creates anything, so a refusal leaves no window behind.
 */
#include "ui/stock/StockReportWindows.h"

#include "ui/stock/TCarrierFrm.h"
#include "ui/stock/TStockBookFrm.h"
#include "ui/stock/TStockIoSumsFrm.h"
#include "ui/stock/TStockListFrm.h"
#include "ui/stock/TStockWarningFrm.h"
#include "core/Rights.h"
#include "core/TOperator.h"

namespace {
template <class W> std::function<void(QWidget*)> Opener(int right) {
    // The window is shown without exec, so it stays modeless; RequireRight throws before the new,
    // so a refused right creates nothing.
    return [right](QWidget* owner) {
        Operator.RequireRight(right);
        auto* frm = new W(owner);
        frm->show();
    };
}
} // namespace

QList<QPair<QString, std::function<void(QWidget*)>>> StockReportOperations() {
    // The carry-forward and stock-book entries skip the template, and the carry-forward window
    // tests its own right inside Execute.
    return {
        {QStringLiteral("StockCarryAction1"), [](QWidget* owner) { TCarrierFrm::Execute(owner); }},
        {QStringLiteral("StockReportAction1"), Opener<TStockListFrm>(Right::StockList)},
        {QStringLiteral("StockWarningAction1"), Opener<TStockWarningFrm>(Right::StockWarning)},
        {QStringLiteral("StockSumAction1"), Opener<TStockIoSumsFrm>(Right::StockSums)},
        {QStringLiteral("WareBookAction1"), [](QWidget* owner) { TStockBookFrm::ShowFor(owner, -1, 0); }},
    };
}
