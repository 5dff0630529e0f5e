/*
 * Builds the frame of information dialogs: a Close button that rejects and a Help button. It is
 * centred on the program's main window, not the parent.
 */
#include "ui/base/TAInfoDlgFrm.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

TAInfoDlgFrm::TAInfoDlgFrm(QWidget* parent) : TaFrm(parent) {
    m_client = SetupDialog();
    m_close = AddDialogButton(QStringLiteral("关闭"), QStringLiteral("CloseBtn"));
    // Enter closes, as Esc does through reject.
    m_close->setDefault(true);
    m_help = AddDialogButton(QStringLiteral("帮助"), QStringLiteral("HelpBtn"));

    connect(m_close, &QPushButton::clicked, this, &TAInfoDlgFrm::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

QWidget* TAInfoDlgFrm::MainWindow() {
    // Takes the first top-level QMainWindow in the order Qt lists them; nullptr when none exists.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget)) return widget;
    }
    return nullptr;
}

void TAInfoDlgFrm::PlaceOnFirstShow() { CentreOn(MainWindow()); }
