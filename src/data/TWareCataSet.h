#pragma once
// The goods categories and the sales districts: trees of any depth stored flat, one row per
// node. The code of a node repeats the pre-order positions on its path ("1.", "1.2.",
// "1.2.3."), so a node and everything below it is a prefix match on the code. A tree is
// always saved whole, with freshly computed codes.

#include "MasterRecords.h"
#include "core/TQuerySet.h"

// A node of a tree as an editor holds it. Parent is the index of the parent node in the same
// list (always an earlier entry), -1 at the top level.
struct TTreeEntry {
    RWareCata Data;
    int Parent = -1;
};

class TTreeSet : public TQuerySet {
public:
    // Loads every node in SlfId order (parents before their children).
    void Load();
    // The current row.
    RWareCata AsData() const;
    // Every loaded row, in load order.
    QList<RWareCata> Rows() const;

    // The tree the rows describe: the rows with a non-empty name, each under the first earlier
    // node whose SlfId is its PrtId; a row whose parent is not found is put at the top level.
    static QList<TTreeEntry> BuildTree(const QList<RWareCata>& rows);
    // Gives the nodes (in pre-order) their SlfId (position + 1), PrtId and Code. Returns the
    // index of the first node whose trimmed name is empty (numbering stops there), else -1.
    static int Renumber(QList<TTreeEntry>& nodes);
    // Writes the whole tree (in pre-order, renumbered) in one transaction: rows no longer in
    // it are deleted after their goods (customers) lose the reference, the others are updated
    // and new nodes are inserted with the next ids, which are then stored in the nodes.
    // Throws Exception "保存失败, 没有返回成功值." when a statement does not affect exactly one row,
    // or the database error; then nothing is changed, in the database or in the nodes.
    void SaveTree(QList<TTreeEntry>& nodes);

    // "\r\n分类名称不能是空白,必须填写." or the district text.
    const QString& BlankNameMessage() const { return m_blankNameMessage; }
    // "新的分类" or "新的区域".
    const QString& NewNodeName() const { return m_newNodeName; }

    TField* IdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* NoteFld;
    TField* PathFld;
    TField* SlfIdFld;
    TField* PrtIdFld;

protected:
    // The table of the tree, and the table and column that refer to its nodes.
    TTreeSet(QString table, QString referrer, QString referrerColumn, QString blankNameMessage, QString newNodeName);

private:
    QString m_table;
    QString m_referrer;
    QString m_referrerColumn;
    QString m_blankNameMessage;
    QString m_newNodeName;
};

class TWareCataSet : public TTreeSet {
public:
    TWareCataSet();
};

class TDistrictSet : public TTreeSet {
public:
    TDistrictSet();
};

// The program's one category set, loaded on first use (and again after a new connection).
TWareCataSet& SharedWareCataSet();
