#pragma once
// "数据升级": runs the stored upgrade script of the version the data comes from (sa only);
// three double-clicks on the picture show "设置", the script editor (TDBUpgradeEditFrm).

#include "ui/base/TADlgFrm.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TUpgradeSet;

class TDBUpgradeFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TDBUpgradeFrm(QWidget* parent = nullptr);
    ~TDBUpgradeFrm() override;

    // sa only; after a successful upgrade the program starts again.
    static void Execute(QWidget* parent, const std::function<void()>& restart);

    QComboBox* cmbVersion;
    QLabel* imgLogo;
    QPushButton* btnSetup;
    // Counts the picture's double-clicks; the third shows btnSetup.
    void LogoDoubleClicked();
    // Opens the editor on the chosen version and lists the versions again after its OK.
    void SetupClick();

public Q_SLOTS:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListVersions();

    std::unique_ptr<TUpgradeSet> m_scripts;
    int m_logoClicks = 0;
};
