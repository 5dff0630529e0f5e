/*
 * Binds the shared finder to the purchase list: the constructor starts it on the list's data, and
 * OpenList fills that list's condition before opening it.
 */
#include "ui/trade/TBuyFinderFrm.h"

TBuyFinderFrm::TBuyFinderFrm(QWidget* parent)
    : TBillFinderFrm(QStringLiteral("采购查找"), QStringLiteral("供货商"), QStringLiteral("采购员"), parent) {
    setObjectName(QStringLiteral("BuyFinderFrm"));
    Start(m_list.DataSet(), 212, false);
}

// The shared conditions go in first, then the partner and person ids as supplier and buyer.
void TBuyFinderFrm::OpenList(const TFinderConditions& c) {
    auto& w = m_list.Condition();
    SetSharedConditions(w, c);
    w.xSupplierIdFld->SetValue(c.PartnerId);
    w.xBuymanIdFld->SetValue(c.PersonId);
    m_list.Open();
}
