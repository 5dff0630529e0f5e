#pragma once
// The goods category tree, optionally under the special nodes "全部" (all goods), "已分类"
// (goods with a category; every category hangs below it) and "未分类" (goods without one),
// which the goods lists use as filters.

#include "ui/masterdata/TMasterTree.h"

class TWarecataTree : public TMasterTree {
    Q_OBJECT
public:
    explicit TWarecataTree(QWidget* parent = nullptr);
    // Clears, adds the special nodes with the categories below "已分类", selects "全部" and
    // expands.
    void LoadWithSpecialNodes();
    void Reload() override;
};
