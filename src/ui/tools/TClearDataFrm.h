#pragma once
// "数据清理": empties the database of its documents, or of its documents and master data
// (TDataClearing), after a confirmation and an offered backup.

#include "ui/base/TADlgFrm.h"

#include <functional>

class QRadioButton;

class TClearDataFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TClearDataFrm(QWidget* parent = nullptr);

    // Right -9, then the dialog.
    static void Execute(QWidget* parent = nullptr);

    QRadioButton* rbBusiness;
    QRadioButton* rbAll;

    // Asked before clearing; a chosen file is backed up first. Tests replace it.
    // Empty: no backup wanted.
    std::function<QString()> AskBackupFile;

public Q_SLOTS:
    // Checks the choice, confirms, offers the backup and clears; stays open on every refusal.
    void accept() override;
};
