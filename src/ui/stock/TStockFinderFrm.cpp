/*
 * Lays out the condition panel shared by the transfer and stock-count finders and fills the
 * condition fields they have in common. Given twoHouses, the receiving warehouse comes first and
 * shifts the first row. StartOn loads the lists and then calls Start. A kind's RunQuery calls
 * SetSharedConditions and then sets its own warehouse fields.
 */
#include "ui/stock/TStockFinderFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "core/Routines.h"
#include "stock/TMoveCondition.h"

TStockFinderFrm::TStockFinderFrm(const QString& caption, bool twoHouses, QWidget* parent)
    : TDocumentFinderFrm(caption, parent) {
    // pair is the next column in row 0. With two warehouses they get columns 0 and 1 and the
    // handler column 2; otherwise the warehouse gets 0 and the handler 1.
    int pair = 0;
    if (twoHouses) {
        lkpInHouse1 = NewList("lkpInHouse1");
        AddCondition(QStringLiteral("调入仓"), lkpInHouse1, 0, pair++);
    }
    lkpHouse1 = NewList("lkpHouse1");
    AddCondition(twoHouses ? QStringLiteral("调出仓") : QStringLiteral("仓库"), lkpHouse1, 0, pair++);
    lkpHandman1 = NewList("lkpHandman1");
    AddCondition(QStringLiteral("经手人"), lkpHandman1, 0, pair++);
    dtpBegin1 = NewDatePicker("dtpBegin1");
    AddCondition(QStringLiteral("时间段"), dtpBegin1, 1, 0);
    dtpEnd1 = NewDatePicker("dtpEnd1");
    AddCondition(QStringLiteral("至"), dtpEnd1, 1, 1);
    edtWareCode1 = NewEdit("edtWareCode1");
    AddCondition(QStringLiteral("货号"), edtWareCode1, 1, 2);
    edtLookId1 = NewEdit("edtLookId1");
    AddCondition(QStringLiteral("助查码"), edtLookId1, 2, 0);
    edtWareName1 = NewEdit("edtWareName1");
    AddCondition(QStringLiteral("品名"), edtWareName1, 2, 1);
    edtBillCode1 = NewEdit("edtBillCode1");
    AddCondition(QStringLiteral("单号"), edtBillCode1, 2, 2);
    edtNote1 = NewEdit("edtNote1");
    AddCondition(QStringLiteral("备注"), edtNote1, 3, 0);
}

TStockFinderFrm::~TStockFinderFrm() = default;

void TStockFinderFrm::StartOn(TDataSet* list, int layoutKey) {
    // The lists are loaded before Start, and lkpInHouse1 only in the two-warehouse form.
    if (lkpInHouse1) lkpInHouse1->LoadHouses();
    lkpHouse1->LoadHouses();
    lkpHandman1->LoadEmployees();
    Start(list, layoutKey);
}

int TStockFinderFrm::SelectedId(const TComboBox* combo) {
    const QVariant id = combo->SelectedId();
    // No selection gives -1, which the condition fields receive as the handler or warehouse id.
    return id.isNull() ? -1 : id.toInt();
}

// Only the begin date is preset, to the first day of the month.
void TStockFinderFrm::FirstConditions() { dtpBegin1->SetAsDate(FirstDayOfMonth().date()); }

void TStockFinderFrm::SetSharedConditions(TStockDocCondition& c) const {
    // Reset comes first so that no condition from the previous query survives.
    c.Reset();
    c.BeginDateFld->SetValue(dtpBegin1->AsDate());
    c.EndDateFld->SetValue(dtpEnd1->AsDate());
    c.HandmanIdFld->SetValue(SelectedId(lkpHandman1));
    // Text conditions are trimmed, so a box holding only spaces sets an empty condition.
    c.BillCodeFld->SetValue(edtBillCode1->text().trimmed());
    c.WareCodeFld->SetValue(edtWareCode1->text().trimmed());
    c.WareLookIdFld->SetValue(edtLookId1->text().trimmed());
    c.WareNameFld->SetValue(edtWareName1->text().trimmed());
    c.NoteXFld->SetValue(edtNote1->text().trimmed());
}
