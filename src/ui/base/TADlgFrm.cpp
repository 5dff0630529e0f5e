/*
 * Builds the frame of modal dialogs: a client area and OK, Cancel and Help buttons wired to
 * accept, reject and help. It is centred on its parent when first shown.
 */
#include "ui/base/TADlgFrm.h"

#include <QPushButton>

TADlgFrm::TADlgFrm(QWidget* parent) : TaFrm(parent) {
    m_client = SetupDialog();
    m_ok = AddDialogButton(QStringLiteral("确定(&O)"), QStringLiteral("OKBtn"));
    // Enter therefore runs accept, where subclasses may validate.
    m_ok->setDefault(true);
    m_cancel = AddDialogButton(QStringLiteral("取消"), QStringLiteral("CancelBtn"));
    m_help = AddDialogButton(QStringLiteral("帮助"), QStringLiteral("HelpBtn"));

    connect(m_ok, &QPushButton::clicked, this, &TADlgFrm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TADlgFrm::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TADlgFrm::PlaceOnFirstShow() { CentreOn(parentWidget()); }
