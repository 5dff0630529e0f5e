/*
 * Builds the header-only layout shared by the other income, expense and transfer windows. The
 * constructor puts the date first and hides the line grid. Each kind then places its own fields
 * with AddHeaderNumber and AddHeaderList and ends with AddHandmanAndNote.
 */
#include "ui/finance/TCashDocFrm.h"

TCashDocFrm::TCashDocFrm(const TDocumentWindowInfo& info, TQyClientDataSet* lines, QWidget* parent)
    : TDocumentFrm(info, lines, parent) {
    dtpDate1 = new TqyDateTimePicker(pnlHeader1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AddHeaderField(QStringLiteral("日期"), dtpDate1, 0, 0);
    HideLineGrid(*this);
}

void TCashDocFrm::AddHandmanAndNote() {
    edtNote1 = new TqyEdit(pnlHeader1);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    AddHeaderField(QStringLiteral("备注"), edtNote1, 3, 0);
    lkpHandman1 = AddHeaderList(QStringLiteral("经手人"), "lkpHandman1", 3, 1, &lblHandman1);
    // The employee list is filled only when the window is shown, through the Showing callback, not
    // at construction.
    Showing([this] { lkpHandman1->LoadEmployees(); });
}

TqyEdit* TCashDocFrm::AddHeaderNumber(const QString& caption, const char* name, int row, int pair) {
    auto* e = new TqyEdit(pnlHeader1);
    e->setObjectName(QString::fromLatin1(name));
    e->SetEditType(TqyEdit::etNumber);
    AddHeaderField(caption, e, row, pair);
    return e;
}

TComboBox* TCashDocFrm::AddHeaderList(const QString& caption, const char* name, int row, int pair, QLabel** label) {
    auto* c = new TComboBox(pnlHeader1);
    c->setObjectName(QString::fromLatin1(name));
    QLabel* l = AddHeaderField(caption, c, row, pair);
    if (label) *label = l;
    return c;
}

// Example: a new document (id 0) with amount 0 shows an empty edit. A saved one (id 7) with amount
// 0 shows 0. Any nonzero amount is always shown.
void TCashDocFrm::ShowAmount(TqyEdit* edit, int id, double amount) {
    if (id > 0 || amount != 0)
        edit->SetAsDouble(amount);
    else
        edit->clear();
}
