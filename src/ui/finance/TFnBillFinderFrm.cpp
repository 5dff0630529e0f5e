/*
 * Runs the finance document finder's period query. StartOn must bind the kind's list before any
 * RunQuery. RunQuery resets that list's filter, copies the two dates into it and queries it.
 */
#include "ui/finance/TFnBillFinderFrm.h"

#include "ui/base/TqyDateTimePicker.h"
#include "core/Routines.h"

TFnBillFinderFrm::TFnBillFinderFrm(QWidget* parent) : TDocumentFinderFrm(QStringLiteral("查找"), parent) {
    setObjectName(QStringLiteral("FnBillFinderFrm"));
    dtpBegin1 = NewDatePicker("dtpBegin1");
    AddCondition(QStringLiteral("时间段"), dtpBegin1, 0, 0);
    dtpEnd1 = NewDatePicker("dtpEnd1");
    AddCondition(QStringLiteral("至"), dtpEnd1, 0, 1);
}

void TFnBillFinderFrm::StartOn(TFinanceListSet* list, int layoutKey) {
    m_list = list;
    Start(list->DataSet(), layoutKey);
}

// Only the begin date is preset; the end picker is left as it is.
void TFnBillFinderFrm::FirstConditions() { dtpBegin1->SetAsDate(FirstDayOfMonth().date()); }

void TFnBillFinderFrm::RunQuery() {
    TFinanceWhere& where = m_list->Where();
    where.Reset();
    auto day = [](const TqyDateTimePicker* d) {
        const QVariant date = d->AsDate();
        // Each bound becomes the start of the chosen day, or null when the picker has no date,
        // which sets no bound.
        return date.isNull() ? QVariant() : QVariant(date.toDate().startOfDay());
    };
    where.BizDate1Fld->SetValue(day(dtpBegin1));
    where.BizDate2Fld->SetValue(day(dtpEnd1));
    m_list->Query();
}
