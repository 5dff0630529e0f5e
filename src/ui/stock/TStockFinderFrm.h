#pragma once
// The condition panel of the transfer and stock-count finders: warehouse (a transfer has two),
// handler, period, goods code, look-up code, name, document code and note. Opening, walking
// and the list are the document finder's (TDocumentFinderFrm).

#include "ui/documents/TDocumentFinderFrm.h"

class TComboBox;
class TqyDateTimePicker;
class TqyEdit;
class TStockDocCondition;

class TStockFinderFrm : public TDocumentFinderFrm {
    Q_OBJECT
public:
    ~TStockFinderFrm() override;

    // lkpInHouse1 is null in the stock-count finder; lkpHouse1 is its "仓库" and the transfer's
    // "调出仓".
    TComboBox *lkpInHouse1 = nullptr, *lkpHouse1, *lkpHandman1;
    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TqyEdit *edtWareCode1, *edtLookId1, *edtWareName1, *edtBillCode1, *edtNote1;

protected:
    // twoHouses: "调入仓" and "调出仓" instead of "仓库".
    TStockFinderFrm(const QString& caption, bool twoHouses, QWidget* parent);
    // Fills the lists and starts the finder on the kind's list from the first day of the month.
    void StartOn(TDataSet* list, int layoutKey);

    // Clears the condition record and writes the conditions both kinds share.
    void SetSharedConditions(TStockDocCondition& c) const;
    // The selected Id of a list; -1 (no condition) when nothing is selected.
    static int SelectedId(const TComboBox* combo);

    void FirstConditions() override;
};
