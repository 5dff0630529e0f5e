/*
 * Shared plumbing for the record editors: rows are added to a form with right-aligned labels in
 * the client area, and "确定" runs the subclass's Confirm, closing only when it returns true. Filled
 * is the common required-field test that Confirm implementations use before building a record.
 */
#include "ui/masterdata/TRecordEditorFrm.h"

#include "ui/base/TqyEdit.h"
#include "ui/base/TqyMemo.h"
#include "core/Errors.h"
#include "core/Messages.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TRecordEditorFrm::TRecordEditorFrm(QWidget* parent) : TADlgFrm(parent) {
    m_form = new QFormLayout(ClientArea());
    m_form->setLabelAlignment(Qt::AlignRight);
    HelpBtn()->hide(); // the editors have "确定" and "取消" only
}

QString TRecordEditorFrm::CaptionFor(int id, const QString& existing) {
    // Id 0 gives "新建"; Id 5 with "A" gives "A".
    return id <= 0 ? QStringLiteral("新建") : existing;
}

TqyEdit* TRecordEditorFrm::AddEdit(const QString& label, const QString& name) {
    auto* edit = new TqyEdit(ClientArea());
    edit->setObjectName(name);
    edit->setMinimumWidth(220);
    AddRow(label, edit);
    return edit;
}

TqyMemo* TRecordEditorFrm::AddMemo(const QString& label, const QString& name) {
    auto* memo = new TqyMemo(ClientArea());
    memo->setObjectName(name);
    memo->setFixedHeight(60);
    AddRow(label, memo);
    return memo;
}

void TRecordEditorFrm::AddRow(const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, ClientArea());
    // The buddy lets the label's mnemonic focus the field; LabelOf later finds the label again
    // through the form.
    caption->setBuddy(field);
    m_form->addRow(caption, field);
}

QLabel* TRecordEditorFrm::LabelOf(QWidget* field) const {
    // Gives nullptr when the field is not in the form or its label is not a QLabel.
    return qobject_cast<QLabel*>(m_form->labelForField(field));
}

bool TRecordEditorFrm::Filled(QLineEdit* field, const std::function<void()>& message) {
    // The text is not trimmed, so " " counts as filled.
    if (!field->text().isEmpty()) return true;
    message();
    field->setFocus();
    return false;
}

void TRecordEditorFrm::accept() {
    try {
        // Only EAbort is caught; other exceptions from Confirm leave accept with the dialog still
        // open.
        if (Confirm()) TADlgFrm::accept();
    } catch (const EAbort&) {
        // the message was shown where the abort began
    }
}

// Passed as the `message` argument of Filled by the editors.
void ShowNameRequired() {
    ShowInfo(QStringLiteral("名称不能为空"));
}
