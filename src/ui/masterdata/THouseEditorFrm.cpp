/*
 * Modal warehouse or shop editor with name, manager, phone, address and note boxes. Execute tests
 * the house right before building it. Confirm tests the right again, checks the name, copies the
 * boxes into a copy of the record and keeps it only after the save callback succeeds.
 */
#include "ui/masterdata/THouseEditorFrm.h"

#include "ui/base/TqyEdit.h"
#include "core/Rights.h"
#include "core/Messages.h"
#include "core/TOperator.h"

#include <QApplication>
#include <QLabel>

namespace {
}

THouseEditorFrm::THouseEditorFrm(const RHouse& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("HouseEditorFrm"));
    // The caption is the same for new and stored records.
    setWindowTitle(QStringLiteral("仓库或店铺设置"));
    NameEdit = AddEdit(QStringLiteral("名称"), QStringLiteral("NameEdit"));
    MgrEdit = AddEdit(QStringLiteral("负责人"), QStringLiteral("MgrEdit"));
    TelEdit = AddEdit(QStringLiteral("电话"), QStringLiteral("TelEdit"));
    AddrEdit = AddEdit(QStringLiteral("地址"), QStringLiteral("AddrEdit"));
    NoteEdit = AddEdit(QStringLiteral("备注"), QStringLiteral("NoteEdit"));
    NameEdit->setText(record.Name);
    MgrEdit->setText(record.Mgr);
    TelEdit->setText(record.Tel);
    AddrEdit->setText(record.Addr);
    NoteEdit->setText(record.Note);
}

void THouseEditorFrm::Execute(const RHouse& record, const TSave& save) {
    Operator.RequireRight(Right::Houses);
    THouseEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool THouseEditorFrm::Confirm() {
    // The right may have been withdrawn while the editor was open.
    Operator.RequireRight(Right::Houses);
    // The message reuses the name row's label, so an empty name shows "名称 必须填写."; the by-reference
    // capture holds because the lambda runs within this call.
    const QString label = LabelOf(NameEdit)->text();
    if (!Filled(NameEdit, [&] { ShowInfo(QStringLiteral("%1 必须填写.").arg(label)); })) return false;
    RHouse r = m_record;
    r.Name = NameEdit->text();
    r.Mgr = MgrEdit->text();
    r.Tel = TelEdit->text();
    r.Addr = AddrEdit->text();
    r.Note = NoteEdit->text();
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
