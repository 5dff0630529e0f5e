/*
 * Lets the sa user pick the source version and run its stored upgrade script; the dialog owns the
 * TUpgradeSet that the script editor works on. The combo starts with no selection, and OK stays
 * disabled until a version is chosen. The hidden "设置" button appears after double-clicks on the
 * logo label, which eventFilter catches. Execute calls the restart callback only when the dialog
 * was accepted.
 */
#include "ui/tools/TDBUpgradeFrm.h"

#include "ui/tools/TDBUpgradeEditFrm.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TConfiger.h"
#include "core/TOperator.h"
#include "tools/TUpgradeScript.h"
#include "tools/TUpgradeSet.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>

TDBUpgradeFrm::TDBUpgradeFrm(QWidget* parent) : TADlgFrm(parent), m_scripts(std::make_unique<TUpgradeSet>()) {
    setObjectName(QStringLiteral("DBUpgradeFrm"));
    setWindowTitle(QStringLiteral("数据升级"));
    auto* grid = new QGridLayout(ClientArea());
    imgLogo = new QLabel(ClientArea());
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(64, 64);
    imgLogo->setText(QStringLiteral("升级"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setStyleSheet(QStringLiteral("background: #1d4f8a; color: white; font-size: 16pt; font-weight: bold;"));
    imgLogo->installEventFilter(this);
    grid->addWidget(imgLogo, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("请选择原版本："), ClientArea()), 0, 1);
    cmbVersion = new QComboBox(ClientArea());
    cmbVersion->setObjectName(QStringLiteral("cmbVersion"));
    cmbVersion->setMinimumWidth(240);
    grid->addWidget(cmbVersion, 1, 1);
    auto* warning = new QLabel(QStringLiteral("注意！数据升级将会删除当前的数据。"), ClientArea());
    warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    grid->addWidget(warning, 2, 1);
    btnSetup = new QPushButton(QStringLiteral("设置"), ClientArea());
    btnSetup->setVisible(false);
    grid->addWidget(btnSetup, 3, 0);
    connect(btnSetup, &QPushButton::clicked, this, &TDBUpgradeFrm::SetupClick);
    connect(cmbVersion, &QComboBox::currentIndexChanged, this,
            [this](int index) { OKBtn()->setEnabled(index >= 0); });
    ListVersions();
}

TDBUpgradeFrm::~TDBUpgradeFrm() = default;

void TDBUpgradeFrm::ListVersions() {
    cmbVersion->clear();
    cmbVersion->addItems(m_scripts->Versions());
    // No version is preselected, so the user must pick the source explicitly before OK is enabled.
    cmbVersion->setCurrentIndex(-1);
    OKBtn()->setEnabled(false);
}

void TDBUpgradeFrm::LogoDoubleClicked() {
    // The counter is never reset, so every double-click from the third on keeps the button shown.
    if (++m_logoClicks >= 3) btnSetup->setVisible(true);
}

bool TDBUpgradeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgLogo && event->type() == QEvent::MouseButtonDblClick) LogoDoubleClicked();
    return TADlgFrm::eventFilter(watched, event);
}

void TDBUpgradeFrm::SetupClick() {
    TDBUpgradeEditFrm editor(*m_scripts, cmbVersion->currentText(), this);
    editor.setWindowState(Qt::WindowMaximized);
    // Either way the set is reopened before further use; only after the editor's OK is the combo
    // rebuilt from its versions.
    if (editor.exec() != QDialog::Accepted) {
        m_scripts->Reopen();
        return;
    }
    QThread::msleep(100);
    m_scripts->Reopen();
    ListVersions();
}

void TDBUpgradeFrm::accept() {
    if (cmbVersion->currentIndex() < 0) {
        ShowInfo(QStringLiteral("必须选择升级方式"));
        return;
    }
    if (!m_scripts->LocateVersion(cmbVersion->currentText())) {
        ShowInfo(QStringLiteral("没有定位到该版本记录"));
        return;
    }
    try {
        // A false result or EAbort leaves the dialog open with no message here; only a completed
        // run reaches the success notice.
        if (!TUpgradeScript::Run(m_scripts->SqlTextFld->AsString(), TConfiger::ProgramFolder())) return;
    } catch (const EAbort&) {
        return;
    }
    ShowInfo(QStringLiteral("恭喜! 数据库升级成功,软件将重新启动!"));
    TADlgFrm::accept();
}

void TDBUpgradeFrm::Execute(QWidget* parent, const std::function<void()>& restart) {
    Operator.RequireSa();
    TDBUpgradeFrm dialog(parent);
    // A cancelled dialog or an empty restart function leaves the program running.
    if (dialog.exec() == QDialog::Accepted && restart) restart();
}
