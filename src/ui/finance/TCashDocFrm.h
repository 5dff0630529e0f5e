#pragma once
// What the other income, expense and bank transfer windows share over the document window
// (TDocumentFrm): date, handler and note, copied between the controls and a record of any of
// the three (their fields carry the same names), and a header-only layout.

#include "ui/finance/TFinanceDocFrm.h"

class TCashDocFrm : public TDocumentFrm {
    Q_OBJECT
public:
    QLabel* lblHandman1;
    TqyDateTimePicker* dtpDate1;
    TComboBox* lkpHandman1;
    TqyEdit* edtNote1;

protected:
    // Date first; the kind's fields follow, then AddHandmanAndNote.
    TCashDocFrm(const TDocumentWindowInfo& info, TQyClientDataSet* lines, QWidget* parent);
    // Note and handler in the last header row, last in the Enter walk.
    void AddHandmanAndNote();

    // A number edit registered as a header field.
    TqyEdit* AddHeaderNumber(const QString& caption, const char* name, int row, int pair);
    // A list registered as a header field; `label` gets its caption.
    TComboBox* AddHeaderList(const QString& caption, const char* name, int row, int pair, QLabel** label = nullptr);

    template <class R> void ShowHeader(const R& r) {
        ShowCommonHeader(r, dtpDate1, lkpHandman1, edtNote1);
        ShowStatus(r.Billman, r.BillTime, r.Checkman, r.CheckTime);
    }
    template <class R> void ReadHeader(R& r) const { ReadCommonHeader(r, dtpDate1, lkpHandman1, edtNote1); }
    // Shows an amount; a new document's zero as an empty edit.
    static void ShowAmount(TqyEdit* edit, int id, double amount);
};
