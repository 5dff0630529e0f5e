#pragma once
// "工具菜单设置": the tools-menu links in Id order, created, changed and deleted here. The
// main window rebuilds its tools menu when this window closes.

#include "ui/base/TADlgFrm.h"

class QListWidget;
class QPushButton;

class TToolsFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TToolsFrm(QWidget* parent = nullptr);

    // Right 10007, then the window.
    static void Execute(QWidget* parent = nullptr);

    void CreateClick();
    void PropertiesClick();
    void DeleteClick();

    QListWidget* lstLinks;
    QPushButton* btnCreate;
    QPushButton* btnProperties;
    QPushButton* btnDelete;

private:
    void Reload();
    // The selected link's Id; -1 after saying that nothing is selected.
    int SelectedId() const;
};
