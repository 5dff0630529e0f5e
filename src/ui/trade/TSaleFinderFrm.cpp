/*
 * Binds the shared finder to the sale list: the constructor starts it on the list's data, and
 * OpenList fills that list's condition before opening it.
 */
#include "ui/trade/TSaleFinderFrm.h"

TSaleFinderFrm::TSaleFinderFrm(QWidget* parent)
    : TBillFinderFrm(QStringLiteral("销售查找"), QStringLiteral("客户"), QStringLiteral("业务员"), parent) {
    setObjectName(QStringLiteral("SaleFinderFrm"));
    Start(m_list.DataSet(), 220, true);
}

// The shared conditions go in first, then the partner and person ids as customer and salesman.
void TSaleFinderFrm::OpenList(const TFinderConditions& c) {
    auto& w = m_list.Condition();
    SetSharedConditions(w, c);
    w.xClientIdFld->SetValue(c.PartnerId);
    w.xSalemanIdFld->SetValue(c.PersonId);
    m_list.Open();
}
