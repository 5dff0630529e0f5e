/*
 * Builds the data-clearing dialog with two range choices; on OK it checks the choice, confirms,
 * optionally backs up and then clears. AskBackupFile is set in the constructor and read only in
 * accept, so a test can replace it between the two calls; an empty result skips the backup.
 */
#include "ui/tools/TClearDataFrm.h"

#include "ui/base/WaitCursor.h"
#include "ui/tools/TFrmBackup.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "tools/TBackup.h"
#include "tools/TDataClearing.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A grey, indented, wrapped caption placed under a radio button to say what that range covers.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setIndent(24);
    label->setStyleSheet(QStringLiteral("color: #555555;"));
    return label;
}
} // namespace

TClearDataFrm::TClearDataFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("ClearDataFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* range = new QGroupBox(QStringLiteral("请选择清除范围:"), ClientArea());
    auto* rangeColumn = new QVBoxLayout(range);
    rbBusiness = new QRadioButton(QStringLiteral("仅业务数据，指各类单据，包括："), range);
    rbAll = new QRadioButton(QStringLiteral("所有数据，包括基础资料部份"), range);
    rangeColumn->addWidget(rbBusiness);
    rangeColumn->addWidget(Note(QStringLiteral("采购、销售、调拨、盘点、收付款单、应收应付单等"), range));
    rangeColumn->addWidget(rbAll);
    rangeColumn->addWidget(
        Note(QStringLiteral("除以上的各类单据外，还包括清除所有的基础资料数据，初次使用时可选用此项来初始化"), range));
    column->addWidget(range);
    auto* warning = new QLabel(QStringLiteral("警告：数据清除之后将不可恢复！"), ClientArea());
    warning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    column->addWidget(warning);
    setMinimumWidth(460);

    // Default prompt: declining the question yields an empty name; otherwise the save dialog
    // starts in the configured backup folder with a file name built for today.
    AskBackupFile = [this]() -> QString {
        if (!Confirm(QStringLiteral("清除之前要先备份数据吗?"))) return {};
        return TFrmBackup::ChooseBackupFile(
            this, TBackupSettings::Load().BackDir,
            TBackup::AutoBackupFile(QString(), QDate::currentDate()));
    };
}

void TClearDataFrm::accept() {
    if (!rbBusiness->isChecked() && !rbAll->isChecked()) {
        ShowInfo(QStringLiteral("必须选择要清除的数据范围!"));
        return;
    }
    if (!ConfirmDelete(QStringLiteral("所选中的数据"))) return;
    try {
        WaitCursor wait;
        // The backup runs before the clearing, so a backup that throws stops the clearing. A null
        // AskBackupFile counts as no backup.
        if (const QString file = AskBackupFile ? AskBackupFile() : QString(); !file.isEmpty()) TBackup::BackupTo(file);
        TDataClearing::Clear(rbAll->isChecked() ? TClearRange::AllData : TClearRange::BusinessData);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return;
    }
    TADlgFrm::accept();
}

void TClearDataFrm::Execute(QWidget* parent) {
    Operator.RequireRight(Right::ClearData);
    TClearDataFrm dialog(parent);
    dialog.exec();
}
