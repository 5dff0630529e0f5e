/*
 * Supplies the purchase document window's fixed settings and its opener, which builds the window
 * over the owner and loads the requested document into it.
 */
#include "TBuyBillwmFrm.h"

TBillWindowInfo TBuyWindowKind::Info() {
    return {QStringLiteral("BuyBillwmFrm"), QStringLiteral("采购单"),       QStringLiteral("采购单 - %1"),
            QStringLiteral("供货"),        QStringLiteral("采购"),         QStringLiteral("lkpSupplier1"),
            QStringLiteral("lkpBuyman1"),  QStringLiteral("...."),         QStringLiteral("历史进价信息"),
            289,                           16,                             16,
            18,                            1};
}

// The new window is handed back before loading, so the caller receives it even when ShowOn returns
// false after the not-found message.
bool TBuyBillwmFrm::Open(QWidget* owner, int id, TBuyBillwmFrm** window) {
    auto* frm = new TBuyBillwmFrm(owner);
    if (window) *window = frm;
    return frm->ShowOn(id);
}
