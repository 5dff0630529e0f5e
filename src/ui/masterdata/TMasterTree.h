#pragma once
// A tree view over the category or district table: one node per row, the row's record kept
// in the node. Nodes can be dragged onto other nodes (they become the last child) or onto
// empty space (they become top-level nodes); the whole tree is saved at once.

#include "data/TWareCataSet.h"

#include <QTreeWidget>
#include <memory>

// A node of the tree with its record.
class TTreeItem : public QTreeWidgetItem {
public:
    explicit TTreeItem(const RWareCata& record);
    RWareCata Data;
};

class TMasterTree : public QTreeWidget {
    Q_OBJECT
public:
    // Clears the tree and adds the stored rows (TTreeSet::BuildTree) at the top level.
    void LoadPlain();
    // Whether the tree was built under special nodes.
    bool HasSpecialNodes() const { return m_loadRoot != nullptr; }
    // Selects the first node whose code (id) is the given one; false when there is none.
    bool SelectByCode(const QString& code);
    bool SelectById(int id);
    // A copy of the selected node's record; Id -1 when nothing is selected.
    RWareCata SelectedRecord() const;
    TTreeItem* SelectedItem() const;
    // The names from the top down to the node, each followed by "\" (A\B\C\).
    static QString NodePath(const QTreeWidgetItem* item);
    // Adds a child of the selected node (top level when none), with Id 0 and the new-node name.
    TTreeItem* AddNode();
    // Numbers the nodes and saves the whole tree. A blank name selects its node, shows the
    // warning and returns false. A failed save throws (Exception) and leaves the nodes as they
    // were. On success the nodes get their new ids and codes.
    bool Save();
    // Reloads, keeping the selected code selected.
    virtual void Reload();
    // Removes every node.
    void ClearTree() { clear(); }
    // Makes the node the last child of the target (nullptr: a top-level node, or below the
    // load root). Refused (false) onto the node itself, its own parent or a node below it.
    bool MoveNode(TTreeItem* node, QTreeWidgetItem* target);
    // The real nodes (not the special ones) in pre-order.
    QList<TTreeItem*> Nodes() const;

    TTreeSet& Set() const { return *m_set; }

Q_SIGNALS:
    // A node was moved by dragging.
    void NodeMoved();

protected:
    explicit TMasterTree(std::unique_ptr<TTreeSet> set, QWidget* parent);
    // Adds the stored rows under the root item: real top-level nodes (and rows whose parent
    // is missing) hang under it; nullptr stands for the top level.
    void LoadRows(QTreeWidgetItem* root);
    QTreeWidgetItem* LoadRoot() const { return m_loadRoot; }
    void dropEvent(QDropEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    QTreeWidgetItem* m_loadRoot = nullptr;
    // Whether the dragged node may be dropped on the target (nullptr: empty space).
    bool CanDrop(const QTreeWidgetItem* node, const QTreeWidgetItem* target) const;
    std::unique_ptr<TTreeSet> m_set;
};
