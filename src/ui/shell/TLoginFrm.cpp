/*
 * Login dialog with an editable combo of the user ids that the operator set loads, preset to the
 * last login id kept by TConfiger or to sa, and a masked password edit. accept() tries
 * TOperator::LogIn and closes only on success, saving the logged-in id for next time. Login wraps
 * the dialog and can skip it when the program arguments already carry a matching id and password.
 */
#include "ui/shell/TLoginFrm.h"

#include "core/Messages.h"

#include "ui/base/TTitle1Fra.h"
#include "core/AppInfo.h"
#include "core/TConfiger.h"
#include "core/TOperator.h"
#include "core/TOperatorSet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QVBoxLayout>

TLoginFrm::TLoginFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    auto* box = new QVBoxLayout(ClientArea());
    box->setContentsMargins(0, 0, 0, 0);
    new TTitle1Fra(ClientArea(), AppInfo.Title);
    auto* form = new QFormLayout;
    form->setContentsMargins(24, 12, 24, 4);
    m_loginId = new QComboBox(ClientArea());
    m_loginId->setObjectName(QStringLiteral("cbxLoginId"));
    m_loginId->setEditable(true);
    m_loginId->setMinimumWidth(200);
    // The operator set is a local used only to fill the list; because the combo is editable, a
    // name that is not listed can still be typed.
    TOperatorSet operators;
    for (int r = 0; r < operators.RecordCount(); ++r)
        m_loginId->addItem(operators.DataSet()->CellValue(r, operators.UserIdField->Index()).toString());
    const QString last = TConfiger::ReadLastLoginId();
    m_loginId->setCurrentText(last.isEmpty() ? QStringLiteral("sa") : last);
    m_password = new QLineEdit(ClientArea());
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("登陆名:"), m_loginId);
    form->addRow(QStringLiteral("密码:"), m_password);
    box->addLayout(form);
    // Enter in the password edit clicks OK, so the same check in accept() runs.
    connect(m_password, &QLineEdit::returnPressed, OKBtn(), &QPushButton::click);
    // Tab from the password goes back to the login box, and focus starts on the password because
    // the name is prefilled.
    setTabOrder(m_password, m_loginId);
    m_password->setFocus();
}

void TLoginFrm::accept() {
    // On a failed login the password is selected, so the next keystroke replaces it.
    if (!TOperator::LogIn(m_loginId->currentText(), m_password->text())) {
        MessageBox(QStringLiteral("登陆名或密码不对,请重新输入."), {}, TMsgIcon::Warning);
        m_password->setFocus();
        m_password->selectAll();
        return;
    }
    // Stores Operator.LoginId, the id as recorded by the successful LogIn, not the raw combo text.
    TConfiger::WriteLastLoginId(Operator.LoginId);
    TADlgFrm::accept();
}

bool TLoginFrm::Login(bool allowAutomatic, const QStringList& arguments, QWidget* parent) {
    // The argument count must be exactly three. With two or four, or when the automatic login
    // fails, the window opens instead.
    if (allowAutomatic && arguments.size() == 3 && TOperator::LogIn(arguments.at(0), arguments.at(1))) return true;
    TLoginFrm window(parent);
    return window.exec() == QDialog::Accepted;
}
