/*
 * Password change dialog for one operator, showing the login id as a label and three masked edits.
 * accept() checks only that the two new entries match. Execute then checks the current password
 * against the operator and reopens the dialog on a mismatch. Install registers Execute as
 * TOperator's password changer callback.
 */
#include "ui/shell/TPasswordChangerFrm.h"

#include "core/Messages.h"
#include "core/TOperator.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TPasswordChangerFrm::TPasswordChangerFrm(const TOperator& op, QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    auto* form = new QFormLayout(ClientArea());
    lblLoginId = new QLabel(op.LoginId, ClientArea());
    auto password = [this](const char* name) {
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtCurrent = password("edtCurrent");
    edtNew = password("edtNew");
    edtNew2 = password("edtNew2");
    form->addRow(QStringLiteral("当前用户:"), lblLoginId);
    form->addRow(QStringLiteral("当前密码:"), edtCurrent);
    form->addRow(QStringLiteral("新密码:"), edtNew);
    form->addRow(QStringLiteral("新密码验证:"), edtNew2);
    edtCurrent->setFocus();
}

void TPasswordChangerFrm::accept() {
    if (edtNew->text() != edtNew2->text()) {
        MessageBox(QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
        edtNew->clear();
        edtNew2->clear();
        edtNew->setFocus();
        return;
    }
    TADlgFrm::accept();
}

bool TPasswordChangerFrm::Execute(TOperator& op, QWidget* parent) {
    TPasswordChangerFrm dialog(op, parent);
    while (dialog.exec() == QDialog::Accepted) {
        // The same dialog instance is reopened after a wrong current password, so the entries
        // typed before stay in the edits.
        if (!op.CheckPassword(dialog.edtCurrent->text())) {
            ShowInfo(QStringLiteral("当前密码验证失败,请确认并重新输入."));
            continue;
        }
        // Only the equality of the two new entries was checked, so an empty new password is passed
        // on as well.
        op.SetPassword(dialog.edtNew->text());
        ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
        return true;
    }
    return false;
}

void TPasswordChangerFrm::Install() {
    // The callback passes a null parent, so the dialog opens without an owner window.
    TOperator::SetPasswordChanger([](TOperator& op) { return Execute(op, nullptr); });
}
