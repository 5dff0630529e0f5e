#pragma once
// "更改密码": the current operator's password, typed once, and the new one typed twice.

#include "ui/base/TADlgFrm.h"

class QLabel;
class QLineEdit;
class TOperator;

class TPasswordChangerFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TPasswordChangerFrm(const TOperator& op, QWidget* parent = nullptr);

    // Runs the dialog until the password is changed or the user cancels; true when changed.
    static bool Execute(TOperator& op, QWidget* parent = nullptr);
    // Makes TOperator::ChangePassword open this dialog.
    static void Install();

    QLabel* lblLoginId;
    QLineEdit* edtCurrent;
    QLineEdit* edtNew;
    QLineEdit* edtNew2;

public Q_SLOTS:
    void accept() override;
};
