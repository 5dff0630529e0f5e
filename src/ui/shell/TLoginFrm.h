#pragma once
// "登陆": the login name (every operator but sa), the masked password; OK checks them and keeps
// the window open, without a message, while they do not match.

#include "ui/base/TADlgFrm.h"

class QComboBox;
class QLineEdit;

class TLoginFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TLoginFrm(QWidget* parent = nullptr);
    QComboBox* LoginIdBox() const { return m_loginId; }
    QLineEdit* PasswordEdit() const { return m_password; }

    // Logs in at start (allowAutomatic: exactly three program arguments log in with the first
    // two, skipping the window when they match) or again from the menu. True when somebody is
    // logged in by this call; a cancelled window leaves the previous operator logged in.
    static bool Login(bool allowAutomatic, const QStringList& arguments, QWidget* parent = nullptr);

public Q_SLOTS:
    void accept() override;

private:
    QComboBox* m_loginId;
    QLineEdit* m_password;
};
