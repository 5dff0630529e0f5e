#pragma once
// "操作员属性": one operator's login name, contact data, password (typed twice) and rights.

#include "ui/base/TADlgFrm.h"

class QLineEdit;
class QListWidget;

class TOperatorEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TOperatorEditorFrm(QWidget* parent = nullptr);

    // Empties every field and unticks every right; the login name may be typed.
    void Clear();
    // Fills the fields of an operator whose login name stays fixed. The password edits stay
    // empty: leaving them so keeps the stored password.
    void Fill(const QString& loginId, const QString& name, const QString& contact, const QString& note,
              const QString& rights);
    // The rights list of the ticked entries.
    QString Rights() const;
    void SetRights(const QString& rights);

    QLineEdit* edtLoginId;
    QLineEdit* edtName;
    QLineEdit* edtContact;
    QLineEdit* edtNote;
    QLineEdit* edtPassword;
    QLineEdit* edtPassword2;
    QListWidget* lstRights;

public Q_SLOTS:
    void accept() override;
};
