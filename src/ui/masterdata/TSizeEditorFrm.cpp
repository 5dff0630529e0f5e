/*
 * Edits a size record: Execute tests the right and shows the editor modally, and Confirm requires
 * a name, copies the boxes into a copy of the record and hands it to the save callback. The stored
 * record is replaced only when the callback reports success, so a failed save can be retried from
 * the same starting record.
 */
#include "ui/masterdata/TSizeEditorFrm.h"

#include "ui/base/TqyEdit.h"
#include "core/Rights.h"
#include "core/TOperator.h"

#include <QApplication>

TSizeEditorFrm::TSizeEditorFrm(const RSize& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("SizeEditorFrm"));
    setWindowTitle(record.Id <= 0 ? QStringLiteral("添加新尺码") : QStringLiteral("尺码"));
    NameEdit = AddEdit(QStringLiteral("尺码名称"), QStringLiteral("NameEdit"));
    NoteEdit = AddEdit(QStringLiteral("备注说明"), QStringLiteral("NoteEdit"));
    NameEdit->setText(record.Name);
    NoteEdit->setText(record.Note);
}

void TSizeEditorFrm::Execute(const RSize& record, const TSave& save) {
    // The right is tested before the window is built.
    Operator.RequireRight(Right::Sizes);
    TSizeEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TSizeEditorFrm::Confirm() {
    if (!Filled(NameEdit, ShowNameRequired)) return false;
    RSize r = m_record;
    r.Name = NameEdit->text();
    r.Note = NoteEdit->text();
    // The callback may change r through the reference; the stored record keeps its value if it
    // returns false.
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
