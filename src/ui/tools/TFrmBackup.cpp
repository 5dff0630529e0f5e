/*
 * Builds the backup dialog: four plan radio buttons, a backup folder with a browse button, and
 * buttons that back up or restore at once. The stored TBackupSettings are loaded into these
 * controls. Backup and restore act directly from their buttons and do not depend on OK. Execute
 * checks the operator's right, runs the dialog, and stores the plan and folder only when OK is
 * pressed, reopening the dialog when storing fails.
 */
#include "ui/tools/TFrmBackup.h"

#include "ui/base/WaitCursor.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "tools/TBackup.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QDir>
#include <algorithm>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Shared by the backup save dialog and the restore open dialog.
const QString BackupFileFilter = QStringLiteral("备份文件(*.bak);;所有文件(*.*)");
}

TFrmBackup::TFrmBackup(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    auto* column = new QVBoxLayout(ClientArea());

    auto* plan = new QGroupBox(QStringLiteral("备份计划"), ClientArea());
    auto* planColumn = new QVBoxLayout(plan);
    rgPlan = new QButtonGroup(this);
    const QStringList plans{QStringLiteral("不备份"), QStringLiteral("每次系统退出时备份"),
                            QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    for (int i = 0; i < plans.size(); ++i) {
        auto* button = new QRadioButton(plans[i], plan);
        // Each button's id is its position in plans. That id is the TypeId read at load time and
        // written by SaveSettings.
        rgPlan->addButton(button, i);
        planColumn->addWidget(button);
    }
    column->addWidget(plan);

    auto* folder = new QGroupBox(QStringLiteral("备份目录"), ClientArea());
    auto* folderColumn = new QVBoxLayout(folder);
    auto* folderRow = new QHBoxLayout;
    edtBackDir = new QLineEdit(folder);
    edtBackDir->setObjectName(QStringLiteral("edtBackDir"));
    edtBackDir->setMinimumWidth(320);
    btnBrowse = new QPushButton(QStringLiteral("..."), folder);
    btnBrowse->setFixedWidth(32);
    folderRow->addWidget(edtBackDir, 1);
    folderRow->addWidget(btnBrowse);
    folderColumn->addLayout(folderRow);
    // pg_dump and pg_restore run on this workstation, so the folder is this machine's in both cases.
    folderColumn->addWidget(new QLabel(QStringLiteral("注意：备份文件写在运行本程序的这台机器上."), folder));
    column->addWidget(folder);

    auto* actions = new QHBoxLayout;
    btnBackup = new QPushButton(QStringLiteral("备份"), ClientArea());
    btnRestore = new QPushButton(QStringLiteral("恢复"), ClientArea());
    actions->addWidget(btnBackup);
    actions->addWidget(btnRestore);
    actions->addStretch(1);
    column->addLayout(actions);

    const TBackupSettings settings = TBackupSettings::Load();
    // A stored TypeId with no matching button leaves every radio unchecked, and SaveSettings then
    // writes 0.
    if (QAbstractButton* b = rgPlan->button(settings.TypeId)) b->setChecked(true);
    edtBackDir->setText(settings.BackDir);

    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("选择目录"), edtBackDir->text());
        // A cancelled choice leaves the edit unchanged. Otherwise the folder is shown with native
        // separators, as WithFinalSeparator returns it.
        if (!chosen.isEmpty()) edtBackDir->setText(WithFinalSeparator(QDir::toNativeSeparators(chosen)));
    });
    connect(btnBackup, &QPushButton::clicked, this, [this] {
        // The file dialog starts at the folder as typed in the edit, so a folder that has not been
        // saved is still used here.
        if (const QString file = ChooseBackupFile(this, edtBackDir->text()); !file.isEmpty()) BackupNow(file);
    });
    connect(btnRestore, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("恢复"), edtBackDir->text(), BackupFileFilter);
        if (!file.isEmpty()) RestoreNow(file);
    });
}

// In save mode, a name typed without a suffix gets ".bak". value(0) yields an empty string if no
// file was selected.
QString TFrmBackup::ChooseBackupFile(QWidget* parent, const QString& folder, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("备份"), folder, BackupFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bak"));
    if (!suggested.isEmpty()) dialog.selectFile(suggested);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// A non-empty text returned by BackupTo is appended to the success message on a new line.
// WaitCursor ends with the try block, so the cursor is restored before either message appears.
bool TFrmBackup::BackupNow(const QString& file) {
    QString unchecked;
    try {
        WaitCursor wait;
        unchecked = TBackup::BackupTo(file);
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return false;
    }
    ShowInfo(unchecked.isEmpty() ? QStringLiteral("备份操作执行成功!") : QStringLiteral("备份操作执行成功!\r\n") + unchecked);
    return true;
}

// Only the OK answer proceeds; any other answer returns false without touching the file.
bool TFrmBackup::RestoreNow(const QString& file) {
    if (MessageBox(QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t"), QStringLiteral("提示"), TMsgIcon::Warning,
                   TMsgButtons::OkCancel) != TMsgResult::Ok)
        return false;
    try {
        WaitCursor wait;
        TBackup::RestoreFrom(file);
        // LoadDisplaySettings runs inside the same try, so a failure there is also reported as a
        // failed restore.
        LoadDisplaySettings();
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return false;
    }
    ShowInfo(QStringLiteral("恢复操作执行成功!"));
    return true;
}

bool TFrmBackup::SaveSettings() {
    try {
        // checkedId is -1 when no plan is checked and is clamped to 0. The folder is stored
        // trimmed.
        TBackupSettings{.TypeId = std::max(rgPlan->checkedId(), 0), .BackDir = edtBackDir->text().trimmed()}.Save();
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return false;
    }
    return true;
}

void TFrmBackup::Execute(QWidget* parent) {
    // The right is checked before the dialog is built.
    Operator.RequireRight(Right::BackupSettings);
    TFrmBackup dialog(parent);
    // When OK is pressed but storing fails, the dialog reopens with the same values. Cancel ends
    // the loop without storing anything.
    while (dialog.exec() == QDialog::Accepted)
        if (dialog.SaveSettings()) return;
}
