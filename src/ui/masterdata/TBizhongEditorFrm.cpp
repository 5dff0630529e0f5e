/*
 * Modal currency editor with a name box and a default rate box. It follows the same build, fill,
 * confirm and save path as the other master editors, and Execute tests the currency right before
 * building the dialog.
 */
#include "ui/masterdata/TBizhongEditorFrm.h"

#include "ui/base/TqyEdit.h"
#include "core/Rights.h"
#include "core/TOperator.h"

#include <QApplication>

TBizhongEditorFrm::TBizhongEditorFrm(const RBizhong& record, TSave save, QWidget* parent)
    : TRecordEditorFrm(parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("BizhongEditorFrm"));
    // Id 0 or below marks a new currency and picks the add caption; any stored one shows plain
    // "币种".
    setWindowTitle(record.Id <= 0 ? QStringLiteral("添加新币种") : QStringLiteral("币种"));
    NameEdit = AddEdit(QStringLiteral("币种名称"), QStringLiteral("NameEdit"));
    RateEdit = AddEdit(QStringLiteral("默认汇率"), QStringLiteral("RateEdit"));
    RateEdit->SetEditType(TqyEdit::etNumber);
    NameEdit->setText(record.Name);
    RateEdit->SetAsDouble(record.Rate);
}

void TBizhongEditorFrm::Execute(const RBizhong& record, const TSave& save) {
    Operator.RequireRight(Right::Bizhongs);
    TBizhongEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TBizhongEditorFrm::Confirm() {
    if (!Filled(NameEdit, ShowNameRequired)) return false;
    RBizhong r = m_record;
    r.Name = NameEdit->text();
    r.Rate = RateEdit->AsDouble();
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
