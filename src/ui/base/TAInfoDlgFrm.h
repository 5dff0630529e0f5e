#pragma once
// The base of information dialogs: "关闭" (also Esc) and "帮助" at the bottom right,
// centred on the main window. Subclasses lay their controls out in ClientArea().

#include "ui/base/TaFrm.h"

class QPushButton;

class TAInfoDlgFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TAInfoDlgFrm(QWidget* parent = nullptr);

    QWidget* ClientArea() const { return m_client; }
    QPushButton* CloseBtn() const { return m_close; }
    QPushButton* HelpBtn() const { return m_help; }

    // The program's main window: the first top-level main window, if any.
    static QWidget* MainWindow();

protected:
    void PlaceOnFirstShow() override;

private:
    QWidget* m_client;
    QPushButton* m_close;
    QPushButton* m_help;
};
