#pragma once
// "货物资料": the goods list with the category tree (special nodes "全部", "已分类", "未分类")
// and "归类", which moves every item of one category to another.

#include "ui/masterdata/TMasterListFrm.h"
#include "data/TMasterLists.h"

class QPushButton;
class TWarecataTree;

class TWareListFrm : public TMasterListFrm {
    Q_OBJECT
public:
    explicit TWareListFrm(QWidget* parent = nullptr);

    TWareList& Wares() const { return static_cast<TWareList&>(List()); }
    TWarecataTree* Tree;
    QPushButton* CataSetupBtn; // "分类设置..."
    QPushButton* TreeRefreshBtn;
    QAction* MoveAction1; // "归类"

    // The remembered search column of the goods window.
    static int& RememberedColumn();

protected:
    void AddClick() override;
    bool RunImport() override;

private:
    void MoveClick();
};
