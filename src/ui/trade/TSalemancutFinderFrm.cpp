/*
 * Searches commission documents by date period. The constructor adds begin and end date conditions
 * and starts the finder on its list. FirstConditions sets the begin date to the first day of the
 * month. RunQuery resets the conditions, passes each date at the start of its day (or nothing when
 * blank) and queries.
 */
#include "ui/trade/TSalemancutFinderFrm.h"

#include "ui/base/TqyDateTimePicker.h"
#include "core/Routines.h"

TSalemancutFinderFrm::TSalemancutFinderFrm(QWidget* parent) : TDocumentFinderFrm(QStringLiteral("提成单查找"), parent) {
    setObjectName(QStringLiteral("SalemancutFinderFrm"));
    dtpBegin1 = NewDatePicker("dtpBegin1");
    AddCondition(QStringLiteral("时间段"), dtpBegin1, 0, 0);
    dtpEnd1 = NewDatePicker("dtpEnd1");
    AddCondition(QStringLiteral("至"), dtpEnd1, 0, 1);
    Start(m_list.DataSet(), 311);
}

void TSalemancutFinderFrm::FirstConditions() { dtpBegin1->SetAsDate(FirstDayOfMonth().date()); }

void TSalemancutFinderFrm::RunQuery() {
    TSalemancutWhere& w = m_list.Where();
    w.Reset();
    w.BizDate1Fld->SetValue(dtpBegin1->AsDate().isNull() ? QVariant() : QVariant(dtpBegin1->AsDate().toDate().startOfDay()));
    w.BizDate2Fld->SetValue(dtpEnd1->AsDate().isNull() ? QVariant() : QVariant(dtpEnd1->AsDate().toDate().startOfDay()));
    m_list.Query();
}
