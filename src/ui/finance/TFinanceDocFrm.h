#pragma once
// What the receipt, payment, other receivable and other payable windows share over the
// document window (TDocumentFrm): date, partner (customer or supplier) with its picker, the
// direction ("方向", two choices), currency and rate, handler and note, and copying them between
// the controls and a record of either kind (their fields carry the same names).

#include "ui/documents/TDocumentFrm.h"
#include "ui/finance/FinanceWindowSide.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "data/TBizhongSet.h"

#include <QLabel>
#include <QRadioButton>

class QHBoxLayout;
class QToolButton;

// Date, handler and note: what every finance document shows alike.
template <class R> void ShowCommonHeader(const R& r, TqyDateTimePicker* date, TComboBox* handman, TqyEdit* note) {
    date->SetAsDate(r.BizDate.isValid() ? QVariant(r.BizDate) : QVariant());
    TDocumentFrm::SelectId(handman, r.HandmanId);
    note->setText(r.Note);
}
template <class R> void ReadCommonHeader(R& r, TqyDateTimePicker* date, TComboBox* handman, TqyEdit* note) {
    const QVariant day = date->AsDate();
    r.BizDate = day.isNull() ? QDateTime() : day.toDateTime();
    r.HandmanId = TDocumentFrm::SelectedId(handman);
    r.HandmanName = handman->currentText();
    r.Note = note->text();
}

// A new document starts in the local currency.
template <class R> void StartInLocalCurrency(R& r) {
    r.BizhongId = TBizhongSet::LocalId();
    r.BizhongRate = 1;
}

// Creates a header-only window, loads the document (0 or less: the latest one) and shows it;
// false when none was found (the window then shows nothing, state 3).
template <class W> bool OpenDocumentWindow(QWidget* owner, int id, W** window) {
    auto* frm = new W(owner);
    if (window) *window = frm;
    return frm->ShowOn(id);
}

class TFinanceDocFrm : public TDocumentFrm {
    Q_OBJECT
public:
    TSide Side() const { return m_side; }

    QLabel *lblClient1, *lblHandman1;
    TqyDateTimePicker* dtpDate1;
    TComboBox *lkpClient1, *lkpBizhong1, *lkpHandman1;
    QToolButton* btnClient1;
    QRadioButton *rbSign1, *rbSign2; // +1 and -1
    TqyEdit *edtBizhongRate1, *edtNote1;

protected:
    // signs: the captions of the two directions.
    TFinanceDocFrm(const TDocumentWindowInfo& info, TQyClientDataSet* lines, TSide side, const QStringList& signs,
                   QWidget* parent);

    const TFinanceWindowSide& WindowSide() const { return WindowSideOf(m_side); }
    // A number edit, registered as a field of the bottom panel (or the header at row, pair).
    TqyEdit* AddBottomNumber(const QString& caption, const char* name);

    template <class R> void ShowHeader(const R& r) {
        ShowCommonHeader(r, dtpDate1, lkpHandman1, edtNote1);
        ShowStatus(r.Billman, r.BillTime, r.Checkman, r.CheckTime);
        SelectId(lkpClient1, r.ClientId);
        (r.Sign < 0 ? rbSign2 : rbSign1)->setChecked(true);
        SelectId(lkpBizhong1, r.BizhongId);
        edtBizhongRate1->SetAsDouble(r.BizhongRate);
    }
    template <class R> void ReadHeader(R& r) const {
        ReadCommonHeader(r, dtpDate1, lkpHandman1, edtNote1);
        r.ClientId = SelectedId(lkpClient1);
        r.ClientName = lkpClient1->currentText();
        r.Sign = rbSign2->isChecked() ? -1 : 1;
        r.BizhongId = SelectedId(lkpBizhong1);
        r.BizhongRate = Rate();
    }
    // The rate typed; 1 when none is.
    double Rate() const;
    // The row of the partner list and its "..." button, for a window's own buttons.
    QHBoxLayout* ClientRow() const { return m_clientRow; }
    // Red captions for the missing lists of `extra` and of partner and handler.
    void MarkMissing(const QList<std::pair<QLabel*, TComboBox*>>& extra);

private:
    TSide m_side;
    QHBoxLayout* m_clientRow;
};

// A header-only window needs no line grid; its set stays empty.
void HideLineGrid(TDocumentFrm& frm);
// Choosing a currency puts its default rate into the rate edit.
void FollowBizhongRate(TComboBox* bizhong, TqyEdit* rate);
// The rate typed; 1 when none is.
double RateOf(const TqyEdit* rate);
