#pragma once
// "工具属性": a link's title, kind (web link or document/program), address or file, and
// description. OK checks everything at once and stores the link (insert or update).

#include "ui/base/TADlgFrm.h"

#include "tools/TLink.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TToolEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    TToolEditorFrm(const TLink& link, QWidget* parent = nullptr);
    const TLink& Link() const { return m_link; }

    // True when the link was stored.
    static bool Execute(TLink& link, QWidget* parent = nullptr);

    QLineEdit* edtTitle;
    QRadioButton* rbWeb;
    QRadioButton* rbFile;
    QLineEdit* edtAddress; // the web address, or a program's parameters
    QLabel* lblAddress;
    QLineEdit* edtFile;
    QPushButton* btnBrowse;
    QLineEdit* edtNote;

public Q_SLOTS:
    void accept() override;

private:
    void KindChanged();
    TLink m_link;
};
