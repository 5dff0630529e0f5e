#pragma once
// The base of modal dialogs: "确定(&O)", "取消" and "帮助" at the bottom right, centred on
// the owner. Subclasses lay their controls out in ClientArea() and may override accept()
// to validate before the dialog closes.

#include "ui/base/TaFrm.h"

class QPushButton;

class TADlgFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TADlgFrm(QWidget* parent = nullptr);

    QWidget* ClientArea() const { return m_client; }
    QPushButton* OKBtn() const { return m_ok; }
    QPushButton* CancelBtn() const { return m_cancel; }
    QPushButton* HelpBtn() const { return m_help; }

protected:
    void PlaceOnFirstShow() override;

private:
    QWidget* m_client;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
};
