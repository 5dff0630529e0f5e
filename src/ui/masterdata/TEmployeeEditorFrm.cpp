/*
 * Modal employee editor with a required name, an editable sex combo, phone, address and a
 * multi-line note. The fields are filled from a copy of the record and written back on confirm
 * before the save callback runs. Execute tests the employee right first.
 */
#include "ui/masterdata/TEmployeeEditorFrm.h"

#include "ui/base/TqyComboBox.h"
#include "ui/base/TqyEdit.h"
#include "ui/base/TqyMemo.h"
#include "core/Rights.h"
#include "core/Messages.h"
#include "core/TOperator.h"

#include <QApplication>

TEmployeeEditorFrm::TEmployeeEditorFrm(const REmployee& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("EmployeeEditorFrm"));
    setWindowTitle(CaptionFor(record.Id, record.Name));
    NameEdit = AddEdit(QStringLiteral("姓名*"), QStringLiteral("NameEdit"));
    SexBox = new TqyComboBox(ClientArea());
    SexBox->setObjectName(QStringLiteral("SexBox"));
    // Editable, so a stored value other than the two listed items still shows through
    // setCurrentText and can be typed.
    SexBox->setEditable(true);
    SexBox->addItems({QStringLiteral("男"), QStringLiteral("女")});
    AddRow(QStringLiteral("性别"), SexBox);
    TelEdit = AddEdit(QStringLiteral("联系电话"), QStringLiteral("TelEdit"));
    AddrEdit = AddEdit(QStringLiteral("联系地址"), QStringLiteral("AddrEdit"));
    NoteMemo = AddMemo(QStringLiteral("备注"), QStringLiteral("NoteMemo"));
    NameEdit->setText(record.Name);
    SexBox->setCurrentText(record.Sex);
    TelEdit->setText(record.Tel);
    AddrEdit->setText(record.Addr);
    NoteMemo->setPlainText(record.Note);
}

void TEmployeeEditorFrm::Execute(const REmployee& record, const TSave& save) {
    Operator.RequireRight(Right::Employees);
    TEmployeeEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TEmployeeEditorFrm::Confirm() {
    // Unlike most editors here, it shows its own empty-name message rather than ShowNameRequired.
    if (!Filled(NameEdit, [] { MessageBox(QStringLiteral("姓名不能为空")); })) return false;
    REmployee r = m_record;
    r.Name = NameEdit->text();
    r.Sex = SexBox->currentText();
    r.Tel = TelEdit->text();
    r.Addr = AddrEdit->text();
    r.Note = NoteMemo->toPlainText();
    // On failure m_record keeps its old values, so a second confirm starts from the unsaved copy.
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
