#pragma once
// "升级配置": the upgrade scripts by version, edited locally and saved with OK.

#include "ui/base/TADlgFrm.h"

#include <functional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TUpgradeSet;

class TDBUpgradeEditFrm : public TADlgFrm {
    Q_OBJECT
public:
    // Edits the set (not owned), starting on the version (or the first).
    TDBUpgradeEditFrm(TUpgradeSet& scripts, const QString& version, QWidget* parent = nullptr);

    // "版本代号 " asked for a new or changed name; tests replace it. Empty: cancelled.
    std::function<QString(const QString& current)> AskVersion;

    void AddClick();
    void RenameClick();
    void DeleteClick();
    // Runs the memo's script for real; "OK! 测试成功!!!" when it committed.
    void TestClick();

    QListWidget* lstVersions;
    QPlainTextEdit* memSql;
    QPushButton *btnAdd, *btnRename, *btnDelete, *btnTest;

public Q_SLOTS:
    // Saves every change: "保存成功".
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelected();
    void KeepMemo();
    void UpdateButtons();

    TUpgradeSet& m_scripts;
    int m_shown = -1;
};
