#pragma once
// "备份设置与恢复": the backup plan carried out when the program closes, the backup folder, and
// an immediate backup or restore (see TBackup). OK stores the plan and the folder.

#include "ui/base/TADlgFrm.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

class TFrmBackup : public TADlgFrm {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);

    // Backs up to / restores from the file and says how it went; true on success.
    bool BackupNow(const QString& file);
    // Asks "您确定要进行数据恢复操作吗?" first.
    bool RestoreNow(const QString& file);
    // Stores the plan and the folder; false (after its message) when that failed.
    bool SaveSettings();

    // The save dialog for a backup file in the folder ("备份文件(*.bak)"); empty when cancelled.
    static QString ChooseBackupFile(QWidget* parent, const QString& folder, const QString& suggested = {});

    // Right 10005, then the dialog until it is cancelled or its settings are stored.
    static void Execute(QWidget* parent = nullptr);

    QButtonGroup* rgPlan;
    QLineEdit* edtBackDir;
    QPushButton* btnBrowse;
    QPushButton* btnBackup;
    QPushButton* btnRestore;
};
