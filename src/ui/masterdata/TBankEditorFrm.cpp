/*
 * Modal cash or bank account editor. The constructor lays out name, opening balance and note boxes
 * and fills them from a copy of the record. Execute runs the dialog on the stack over the active
 * window. Confirm writes the boxes back into that copy and passes it to the caller's save
 * callback.
 */
#include "ui/masterdata/TBankEditorFrm.h"

#include "ui/base/TqyEdit.h"

#include <QApplication>

TBankEditorFrm::TBankEditorFrm(const RBank& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("BankEditorFrm"));
    // An Id of 0 or below marks a record not yet stored, so it gets the add caption.
    setWindowTitle(record.Id <= 0 ? QStringLiteral("添加新账户") : QStringLiteral("修改账户"));
    NameEdit = AddEdit(QStringLiteral("帐户名称"), QStringLiteral("NameEdit"));
    BalanceEdit = AddEdit(QStringLiteral("初始余额"), QStringLiteral("BalanceEdit"));
    BalanceEdit->SetEditType(TqyEdit::etNumber);
    NoteEdit = AddEdit(QStringLiteral("备注"), QStringLiteral("NoteEdit"));
    NameEdit->setText(record.Name);
    BalanceEdit->SetAsDouble(record.Balance);
    NoteEdit->setText(record.Note);
}

void TBankEditorFrm::Execute(const RBank& record, const TSave& save) {
    TBankEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TBankEditorFrm::Confirm() {
    if (!Filled(NameEdit, ShowNameRequired)) return false;
    RBank r = m_record;
    r.Name = NameEdit->text();
    r.Balance = BalanceEdit->AsDouble();
    r.Note = NoteEdit->text();
    // The callback takes the record by non-const reference, so whatever it writes back is kept; on
    // failure m_record keeps its old values.
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
