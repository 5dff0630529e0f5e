/*
 * Transfer search: the shared conditions plus both warehouses are set, and then the list is
 * opened.
 */
#include "ui/stock/TMoveFinderFrm.h"

TMoveFinderFrm::TMoveFinderFrm(QWidget* parent) : TStockFinderFrm(QStringLiteral("调拨查找"), true, parent) {
    setObjectName(QStringLiteral("MoveFinderFrm"));
    StartOn(m_list.DataSet(), 225);
}

void TMoveFinderFrm::RunQuery() {
    TMoveCondition& c = m_list.Condition();
    SetSharedConditions(c);
    // The receiving warehouse comes from lkpInHouse1 and the issuing one from lkpHouse1, the same
    // pairing as in the transfer window.
    c.InHouseIdFld->SetValue(SelectedId(lkpInHouse1));
    c.OutHouseIdFld->SetValue(SelectedId(lkpHouse1));
    m_list.Open();
}
