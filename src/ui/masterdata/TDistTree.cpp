/*
 * District tree over a TDistrictSet that re-expands any collapsed node lacking a TTreeItem with Id
 * above 0.
 */
#include "ui/masterdata/TDistTree.h"

TDistTree::TDistTree(QWidget* parent) : TMasterTree(std::make_unique<TDistrictSet>(), parent) {
    setObjectName(QStringLiteral("DistTree"));
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        auto* node = dynamic_cast<TTreeItem*>(item);
        if (!node || node->Data.Id <= 0) expandItem(item);
    });
}
