/*
 * Base dialog with 确定, 取消 and 帮助. The buttons go to SetupDialog, which returns the client area,
 * and are wired to accept, reject and the help page. On first show it centres on its parent
 * widget.
 */
#include "TADlgFrm.h"

#include <QPushButton>

TADlgFrm::TADlgFrm(QWidget* parent) : TaFrm(parent) {
    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    // 确定 is the default button, so Enter accepts the dialog.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    m_help = new QPushButton(QStringLiteral("帮助"), this);
    m_help->setObjectName(QStringLiteral("HelpBtn"));
    m_client = SetupDialog({m_ok, m_cancel, m_help});

    connect(m_ok, &QPushButton::clicked, this, &TADlgFrm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TADlgFrm::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TADlgFrm::PlaceOnFirstShow() { CentreOn(parentWidget()); }
