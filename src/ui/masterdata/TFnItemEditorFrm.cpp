/*
 * Modal editor of a finance item's name and note, shared by every finance item table. Confirm
 * rejects an empty name, copies both boxes into a copy of the record and keeps that copy only if
 * the save callback succeeds.
 */
#include "ui/masterdata/TFnItemEditorFrm.h"

#include "ui/base/TqyEdit.h"

#include <QApplication>

TFnItemEditorFrm::TFnItemEditorFrm(const RFnItem& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("FnItemEditorFrm"));
    // Id 0 or below picks the add caption.
    setWindowTitle(record.Id <= 0 ? QStringLiteral("添加") : QStringLiteral("修改"));
    NameEdit = AddEdit(QStringLiteral("名称"), QStringLiteral("NameEdit"));
    NoteEdit = AddEdit(QStringLiteral("备注"), QStringLiteral("NoteEdit"));
    NameEdit->setText(record.Name);
    NoteEdit->setText(record.Note);
}

void TFnItemEditorFrm::Execute(const RFnItem& record, const TSave& save) {
    TFnItemEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TFnItemEditorFrm::Confirm() {
    if (!Filled(NameEdit, ShowNameRequired)) return false;
    RFnItem r = m_record;
    r.Name = NameEdit->text();
    r.Note = NoteEdit->text();
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
