#pragma once
// "公司信息": the firm's name and contact data. Read-only disables OK.

#include "ui/base/TADlgFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TCompany;

class TCompanyInfoFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TCompanyInfoFrm(QWidget* parent = nullptr);

    void Fill(const TCompany& company);
    void CopyTo(TCompany& company) const;

    // Runs the dialog on the company: OK copies the fields and saves; a failed save shows the
    // message, reloads the record from the database and reopens the dialog. True when saved.
    static bool Execute(TCompany& company, bool readOnly, QWidget* parent = nullptr);
    // Makes TCompany::Edit open this dialog.
    static void Install();

    QLineEdit* edtCompanyName;
    QLineEdit* edtManager;
    QLineEdit* edtTel;
    QLineEdit* edtFax;
    QLineEdit* edtAddress;
    QLineEdit* edtZip;
    QPlainTextEdit* memProfile;
};
