/*
 * Edits a TCompany in a form of six single-line fields and a multi-line profile. Execute fills the
 * form, then on each OK copies the fields back and saves them. Install registers Execute as
 * TCompany's editor, so TCompany can open the dialog through that callback.
 */
#include "ui/shell/TCompanyInfoFrm.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TCompany.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TCompanyInfoFrm::TCompanyInfoFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("CompanyInfoFrm"));
    setWindowTitle(QStringLiteral("公司信息"));
    auto* form = new QFormLayout(ClientArea());
    // Each line edit is created in the client area with its object name and a minimum width of
    // 320.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(320);
        return e;
    };
    edtCompanyName = edit("edtCompanyName");
    edtManager = edit("edtManager");
    edtTel = edit("edtTel");
    edtFax = edit("edtFax");
    edtAddress = edit("edtAddress");
    edtZip = edit("edtZip");
    memProfile = new QPlainTextEdit(ClientArea());
    memProfile->setObjectName(QStringLiteral("memProfile"));
    memProfile->setFixedHeight(90);
    form->addRow(QStringLiteral("企业名称:"), edtCompanyName);
    form->addRow(QStringLiteral("负责人:"), edtManager);
    form->addRow(QStringLiteral("联系电话:"), edtTel);
    form->addRow(QStringLiteral("传真号码:"), edtFax);
    form->addRow(QStringLiteral("地址:"), edtAddress);
    form->addRow(QStringLiteral("邮编:"), edtZip);
    form->addRow(QStringLiteral("公司简介:"), memProfile);
}

void TCompanyInfoFrm::Fill(const TCompany& c) {
    edtCompanyName->setText(c.CompanyName);
    edtManager->setText(c.Manager);
    edtTel->setText(c.Tel);
    edtFax->setText(c.Fax);
    edtAddress->setText(c.Address);
    edtZip->setText(c.Zip);
    memProfile->setPlainText(c.Profile);
}

void TCompanyInfoFrm::CopyTo(TCompany& c) const {
    // Single-line fields are trimmed; the profile is kept exactly as typed.
    c.CompanyName = edtCompanyName->text().trimmed();
    c.Manager = edtManager->text().trimmed();
    c.Tel = edtTel->text().trimmed();
    c.Fax = edtFax->text().trimmed();
    c.Address = edtAddress->text().trimmed();
    c.Zip = edtZip->text().trimmed();
    c.Profile = memProfile->toPlainText();
}

bool TCompanyInfoFrm::Execute(TCompany& company, bool readOnly, QWidget* parent) {
    TCompanyInfoFrm dialog(parent);
    // With `readOnly` the OK button is disabled, so the dialog can only be cancelled and Execute
    // returns false.
    dialog.OKBtn()->setEnabled(!readOnly);
    dialog.Fill(company);
    // Returns true after the first save that succeeds, and false on cancel. When a save throws the
    // program's Exception, the message is shown, the company is reloaded, and the form is refilled
    // with the loaded values, which discards the user's edits, before the dialog opens again.
    // Other exception types leave this function.
    while (dialog.exec() == QDialog::Accepted) {
        try {
            dialog.CopyTo(company);
            company.Save();
            return true;
        } catch (const Exception& e) {
            ShowInfo(e.Message());
            company.Load();
            dialog.Fill(company);
        }
    }
    return false;
}

void TCompanyInfoFrm::Install() {
    // The editor opens with no parent window.
    TCompany::SetEditor([](TCompany& company, bool readOnly) { return Execute(company, readOnly, nullptr); });
}
