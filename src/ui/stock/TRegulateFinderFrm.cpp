/*
 * Finds stock counts: the shared period, handler, code, goods and note conditions plus one
 * warehouse (-1 when none is chosen) filter the count list.
 */
#include "ui/stock/TRegulateFinderFrm.h"

TRegulateFinderFrm::TRegulateFinderFrm(QWidget* parent)
    : TStockFinderFrm(QStringLiteral("盘点查找"), false, parent) {
    setObjectName(QStringLiteral("RegulateFinderFrm"));
    StartOn(m_list.DataSet(), 226);
}

void TRegulateFinderFrm::RunQuery() {
    TReguCondition& c = m_list.Condition();
    SetSharedConditions(c);
    c.HouseIdFld->SetValue(SelectedId(lkpHouse1));
    m_list.Open();
}
