#pragma once
// The condition panel of the purchase and sale finders: partner (with its "..." picker),
// warehouse, period, goods code, look-up code, name, document code, person, type and note.
// Opening, walking and the list are the document finder's (TDocumentFinderFrm).

#include "ui/documents/TDocumentFinderFrm.h"

#include <QVariant>

class QToolButton;
class TComboBox;
class TqyDateTimePicker;
class TqyEdit;

class TBillFinderFrm : public TDocumentFinderFrm {
    Q_OBJECT
public:
    ~TBillFinderFrm() override;

    TComboBox *lkpPartner1, *lkpHouse1, *lkpPerson1, *lkpType1;
    QToolButton* btnPartner1;
    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TqyEdit *edtWareCode1, *edtLookId1, *edtWareName1, *edtBillCode1, *edtNote1;

protected:
    // caption: "采购查找"; partnerLabel: "供货商"; personLabel: "采购员".
    TBillFinderFrm(const QString& caption, const QString& partnerLabel, const QString& personLabel, QWidget* parent);
    // Fills the lists (sale: customers and sale types, else suppliers and purchase types), then
    // starts the finder on the kind's list from the first day of the month.
    void Start(TDataSet* list, int layoutKey, bool sale);

    // The conditions the kind's list takes from the controls.
    struct TFinderConditions {
        QVariant BeginDate, EndDate;
        int TypeId, PartnerId, HouseId, PersonId;
        QString BillCode, WareCode, WareLookId, WareName, Note;
    };
    // Writes the conditions both kinds name alike into a fresh condition record.
    template <class W> static void SetSharedConditions(W& w, const TFinderConditions& c) {
        w.Reset();
        w.xBeginDateFld->SetValue(c.BeginDate);
        w.xEndDateFld->SetValue(c.EndDate);
        w.xTypeIdFld->SetValue(c.TypeId);
        w.xBillCodeFld->SetValue(c.BillCode);
        w.xWareCodeFld->SetValue(c.WareCode);
        w.xWareLookIdFld->SetValue(c.WareLookId);
        w.xWareNameFld->SetValue(c.WareName);
        w.xHouseIdFld->SetValue(c.HouseId);
        w.xNoteFld->SetValue(c.Note);
    }
    // Runs the kind's list with the conditions.
    virtual void OpenList(const TFinderConditions& c) = 0;

    void RunQuery() override;
    void FirstConditions() override;
};
