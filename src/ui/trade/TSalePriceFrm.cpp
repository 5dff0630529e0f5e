#include "ui/trade/TSalePriceFrm.h"

TSalePriceFrm::TSalePriceFrm(QWidget* parent)
    : TBillPriceFrm(QStringLiteral("历史售价信息"), QStringLiteral("指定客户"), 262, 263, true, parent) {
    setObjectName(QStringLiteral("SalePriceFrm"));
    SetList(m_list.DataSet());
}

void TSalePriceFrm::Execute(QWidget* owner, int wareId, int supplierId) {
    TSalePriceFrm frm(owner);
    frm.Setup(wareId, supplierId);
    frm.exec();
}

void TSalePriceFrm::OpenList(int wareId, int partnerId, bool withPartner) {
    TSaleCondition& c = m_list.Condition();
    c.Reset();
    c.xOrderByDateDescFld->SetValue(true);
    c.xWareIdFld->SetValue(wareId);
    // With a customer the list stops at its 2000 lines; without one the latest 50 of anyone.
    if (withPartner) c.xClientIdFld->SetValue(partnerId);
    else c.xTopFld->SetValue(50);
    m_list.Open();
}
