/*
 * Builds and edits a one-column tree of category or district records held by a TTreeSet, each node
 * a TTreeItem carrying its own copy of a record. LoadRows has the set load, turns its rows into
 * entries with parent indexes through TTreeSet::BuildTree and links the items in that order. Save
 * does the reverse: it walks the real nodes back into entries, renumbers them and hands them to
 * the set. A drag is checked by CanDrop in dragMoveEvent and carried out by MoveNode from
 * dropEvent, which then emits NodeMoved. m_loadRoot, set by LoadRows, is the item that real
 * top-level rows hang under, or nullptr for the widget's own top level.
 */
#include "ui/masterdata/TMasterTree.h"

#include "core/Messages.h"

#include <QDropEvent>

TTreeItem::TTreeItem(const RWareCata& record) : Data(record) { setText(0, record.Name); }

TMasterTree::TMasterTree(std::unique_ptr<TTreeSet> set, QWidget* parent) : QTreeWidget(parent), m_set(std::move(set)) {
    setHeaderHidden(true);
    setColumnCount(1);
    setFixedWidth(180);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void TMasterTree::LoadPlain() {
    clear();
    LoadRows(nullptr);
}

void TMasterTree::LoadRows(QTreeWidgetItem* root) {
    m_loadRoot = root;
    m_set->Load();
    const QList<TTreeEntry> entries = TTreeSet::BuildTree(m_set->Rows());
    QList<TTreeItem*> items;
    for (const TTreeEntry& entry : entries) {
        auto* item = new TTreeItem(entry.Data);
        // items[entry.Parent] needs BuildTree to put every parent before its children, because
        // items only holds the nodes made so far; Parent is the parent's index in entries.
        if (entry.Parent >= 0) items[entry.Parent]->addChild(item);
        else if (root) root->addChild(item);
        else addTopLevelItem(item);
        // Children are appended too, so that an item's index in items always equals its entry's
        // index.
        items << item;
    }
}

QList<TTreeItem*> TMasterTree::Nodes() const {
    QList<TTreeItem*> out;
    for (QTreeWidgetItemIterator it(const_cast<TMasterTree*>(this)); *it; ++it)
        if (auto* node = dynamic_cast<TTreeItem*>(*it); node && node->Data.Id >= 0) out << node;
    return out;
}

bool TMasterTree::SelectByCode(const QString& code) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // The first match in pre-order wins when codes repeat.
        if (auto* node = dynamic_cast<TTreeItem*>(*it); node && node->Data.Code == code) {
            setCurrentItem(node);
            return true;
        }
    }
    return false;
}

bool TMasterTree::SelectById(int id) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (auto* node = dynamic_cast<TTreeItem*>(*it); node && node->Data.Id == id) {
            setCurrentItem(node);
            return true;
        }
    }
    return false;
}

TTreeItem* TMasterTree::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : dynamic_cast<TTreeItem*>(selected.first());
}

RWareCata TMasterTree::SelectedRecord() const {
    if (const TTreeItem* item = SelectedItem()) return item->Data;
    // Id -1 is the "nothing selected" mark that Reload and TTreeEditFrm::done test for.
    RWareCata none;
    none.Id = -1;
    return none;
}

QString TMasterTree::NodePath(const QTreeWidgetItem* item) {
    QString path;
    // Walks upward and prepends, so C under B under A gives "A\B\C\"; every ancestor item is
    // included, the load root among them.
    for (; item; item = item->parent()) path.prepend(item->text(0) + u'\\');
    return path;
}

TTreeItem* TMasterTree::AddNode() {
    RWareCata record;
    record.Name = m_set->NewNodeName();
    auto* item = new TTreeItem(record);
    // A selected node takes precedence over the load root.
    if (QTreeWidgetItem* parent = SelectedItem()) {
        parent->addChild(item);
        parent->setExpanded(true);
    } else if (QTreeWidgetItem* root = LoadRoot()) {
        root->addChild(item);
    } else {
        addTopLevelItem(item);
    }
    return item;
}

bool TMasterTree::Save() {
    const QList<TTreeItem*> items = Nodes();
    QList<TTreeEntry> entries;
    for (TTreeItem* item : items) {
        // A top-level node or one under a non-TTreeItem parent (the load root) gets nullptr from
        // the cast, and indexOf turns that into -1.
        const int parent = items.indexOf(dynamic_cast<TTreeItem*>(item->parent()));
        entries << TTreeEntry{item->Data, parent};
    }
    // Renumber gives the index of an entry with a blank name, or a negative value; entries and
    // items share one order, so the index picks the node.
    const int blank = TTreeSet::Renumber(entries);
    if (blank >= 0) {
        setCurrentItem(items[blank]);
        MessageBox(m_set->BlankNameMessage(), {}, TMsgIcon::Warning);
        return false;
    }
    // If SaveTree throws, the copy-back below never runs and the nodes keep their old ids and
    // codes.
    m_set->SaveTree(entries);
    for (int i = 0; i < items.size(); ++i) items[i]->Data = entries[i].Data;
    return true;
}

void TMasterTree::Reload() {
    // The code is kept rather than the item, because LoadPlain destroys and recreates every item.
    const QString code = SelectedRecord().Code;
    LoadPlain();
    SelectByCode(code);
}

bool TMasterTree::CanDrop(const QTreeWidgetItem* node, const QTreeWidgetItem* target) const {
    if (!node) return false;
    // Empty space is always a valid target.
    if (!target) return true;
    // Dropping on the current parent would leave the tree unchanged, so it is refused.
    if (target == node || target == node->parent()) return false;
    for (const QTreeWidgetItem* up = target->parent(); up; up = up->parent())
        if (up == node) return false; // a node below the dragged one
    // Only real nodes or the load root may receive a node; other special items are refused.
    return dynamic_cast<const TTreeItem*>(target) != nullptr || target == LoadRoot();
}

void TMasterTree::dragMoveEvent(QDragMoveEvent* event) {
    // The selected item stands for the dragged node, since selection is single and a drag starts
    // from it.
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (CanDrop(SelectedItem(), target)) event->acceptProposedAction();
    else event->ignore();
}

bool TMasterTree::MoveNode(TTreeItem* node, QTreeWidgetItem* target) {
    if (!CanDrop(node, target)) return false;
    // With a load root, empty space means "under the load root" instead of the top level.
    if (!target) target = LoadRoot();
    // The node is detached first: QTreeWidgetItem::addChild does not insert a child that already
    // has another parent.
    if (QTreeWidgetItem* from = node->parent()) from->removeChild(node);
    else takeTopLevelItem(indexOfTopLevelItem(node));
    if (target) {
        target->addChild(node);
        target->setExpanded(true);
    } else {
        addTopLevelItem(node);
    }
    setCurrentItem(node);
    return true;
}

void TMasterTree::dropEvent(QDropEvent* event) {
    // The move is done here rather than by the view, so that a drop always appends the node
    // as the last child of the target (or at the top level on empty space).
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (MoveNode(SelectedItem(), itemAt(event->position().toPoint()))) Q_EMIT NodeMoved();
}
