/*
 * Shows the goods category tree either plainly or under three special nodes, and keeps the special
 * nodes usable. LoadWithSpecialNodes builds "全部" at the top with "已分类" (holding the loaded
 * categories) and "未分类" under it. Reload rebuilds in the same mode it finds and keeps the
 * selection by code. The collapse handler keeps the top two levels open.
 */
#include "ui/masterdata/TWarecataTree.h"

#include "data/TWareSet.h"

TWarecataTree::TWarecataTree(QWidget* parent) : TMasterTree(std::make_unique<TWareCataSet>(), parent) {
    setObjectName(QStringLiteral("WarecataTree"));
    // With the special nodes, "全部" and "已分类" stay open.
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        // A top item has no parent and a level-one item's parent has none. So "全部" and both of its
        // children qualify, but a category under "已分类" does not.
        const bool levelOneOrTop = !item->parent() || !item->parent()->parent();
        if (HasSpecialNodes() && levelOneOrTop) expandItem(item);
    });
}

void TWarecataTree::LoadWithSpecialNodes() {
    clear();
    auto special = [](const QString& name, const QString& code) {
        RWareCata r;
        r.Id = -1;
        r.Name = name;
        r.Code = code;
        return new TTreeItem(r);
    };
    TTreeItem* all = special(QStringLiteral("全部"), CataCode::All);
    addTopLevelItem(all);
    TTreeItem* classed = special(QStringLiteral("已分类"), CataCode::Classed);
    all->addChild(classed);
    LoadRows(classed);
    all->addChild(special(QStringLiteral("未分类"), CataCode::Nulled));
    all->setExpanded(true);
    classed->setExpanded(true);
    setCurrentItem(all);
}

void TWarecataTree::Reload() {
    if (!HasSpecialNodes()) {
        TMasterTree::Reload();
        return;
    }
    // The code is read before LoadWithSpecialNodes clears the tree, because clearing drops the
    // selected item.
    const QString code = SelectedRecord().Code;
    LoadWithSpecialNodes();
    SelectByCode(code);
}
