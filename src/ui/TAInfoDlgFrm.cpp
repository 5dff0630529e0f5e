/*
 * Information dialog with only 关闭 and 帮助, where 关闭 rejects. On first show it centres on the
 * application's main window, not on its parent.
 */
#include "TAInfoDlgFrm.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

TAInfoDlgFrm::TAInfoDlgFrm(QWidget* parent) : TaFrm(parent) {
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("CloseBtn"));
    m_close->setDefault(true);
    m_help = new QPushButton(QStringLiteral("帮助"), this);
    m_help->setObjectName(QStringLiteral("HelpBtn"));
    m_client = SetupDialog({m_close, m_help});

    connect(m_close, &QPushButton::clicked, this, &TAInfoDlgFrm::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

// Returns the first top-level QMainWindow. When none exists, nullptr is what CentreOn receives.
QWidget* TAInfoDlgFrm::MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget)) return widget;
    }
    return nullptr;
}

void TAInfoDlgFrm::PlaceOnFirstShow() { CentreOn(MainWindow()); }
