#include "ui/trade/TBuyPriceFrm.h"

TBuyPriceFrm::TBuyPriceFrm(QWidget* parent)
    : TBillPriceFrm(QStringLiteral("历史进价信息"), QStringLiteral("特定供应商"), 260, 261, false, parent) {
    setObjectName(QStringLiteral("BuyPriceFrm"));
    SetList(m_list.DataSet());
}

void TBuyPriceFrm::Execute(QWidget* owner, int wareId, int supplierId) {
    TBuyPriceFrm frm(owner);
    frm.Setup(wareId, supplierId);
    frm.exec();
}

void TBuyPriceFrm::OpenList(int wareId, int partnerId, bool withPartner) {
    TBuyCondition& c = m_list.Condition();
    c.Reset();
    c.xOrderByDateDescFld->SetValue(true);
    c.xWareIdFld->SetValue(wareId);
    // With a supplier the list stops at its 2000 lines; without one the latest 50 of anyone.
    if (withPartner) c.xSupplierIdFld->SetValue(partnerId);
    else c.xTopFld->SetValue(50);
    m_list.Open();
}
