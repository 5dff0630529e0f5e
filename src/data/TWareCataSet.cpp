/*
 * Loads a tree table flat in SlfId order and turns the rows into an editor list, where each node
 * points to an earlier parent by index. Renumber rewrites SlfId, PrtId and Code from that list's
 * order. SaveTree then writes the whole list in one transaction. The deleted nodes are found by
 * comparing ids, and the rows referring to them lose the reference first. The two subclasses
 * differ only in table names and texts. A shared category set is created once and reloaded on
 * demand.
 */
#include "TWareCataSet.h"

#include "core/Errors.h"
#include "core/NewCode.h"
#include "core/TransactionGuard.h"

TTreeSet::TTreeSet(QString table, QString referrer, QString referrerColumn, QString blankNameMessage,
                   QString newNodeName)
    : m_table(std::move(table)), m_referrer(std::move(referrer)), m_referrerColumn(std::move(referrerColumn)),
      m_blankNameMessage(std::move(blankNameMessage)), m_newNodeName(std::move(newNodeName)) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    CodeFld = AddField<TWideStringField>(QStringLiteral("Code"), QStringLiteral("编码"), true, 50);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("类别名称"), true, 30);
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
    PathFld = AddField<TWideStringField>(QStringLiteral("Path"), QStringLiteral("类别全称"), true, 250);
    SlfIdFld = AddField<TIntegerField>(QStringLiteral("SlfId"), QStringLiteral("SlfId"), false);
    PrtIdFld = AddField<TIntegerField>(QStringLiteral("PrtId"), QStringLiteral("PrtId"), false);
}

void TTreeSet::Load() {
    // Path starts as the plain name, and the code is left to build the full path.
    Open(QStringLiteral("select Id, Code, Name, [Note], SlfId, PrtId, Name as Path from %1 order by SlfId").arg(m_table));
}

RWareCata TTreeSet::AsData() const {
    return {IdFld->AsInteger(),   CodeFld->AsString(),  NameFld->AsString(), NoteFld->AsString(),
            SlfIdFld->AsInteger(), PrtIdFld->AsInteger(), PathFld->AsString()};
}

QList<RWareCata> TTreeSet::Rows() const {
    QList<RWareCata> rows;
    // An inactive set gives an empty list.
    if (!Active()) return rows;
    TDataSet* ds = DataSet();
    // The cells are read by row index; the current row is restored afterwards, unless there was
    // none (-1).
    const int current = ds->RecNo();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        auto cell = [&](const TField* f) { return ds->CellValue(r, f->Index()); };
        rows << RWareCata{cell(IdFld).toInt(),    cell(CodeFld).toString(),  cell(NameFld).toString(),
                          cell(NoteFld).toString(), cell(SlfIdFld).toInt(), cell(PrtIdFld).toInt(),
                          cell(PathFld).toString()};
    }
    if (current >= 0) ds->SetRecNo(current);
    return rows;
}

QList<TTreeEntry> TTreeSet::BuildTree(const QList<RWareCata>& rows) {
    QList<TTreeEntry> tree;
    for (const RWareCata& row : rows) {
        // A nameless row is dropped, and its children then find no parent and go to the top level.
        if (row.Name.isEmpty()) continue;
        int parent = -1;
        // Example: rows (SlfId 1, PrtId 0) and (SlfId 2, PrtId 1) give parents -1 and 0. Only
        // earlier entries are searched, so a child listed before its parent goes to the top level.
        for (int i = 0; i < tree.size(); ++i) {
            if (tree[i].Data.SlfId == row.PrtId) {
                parent = i;
                break;
            }
        }
        tree << TTreeEntry{row, parent};
    }
    return tree;
}

int TTreeSet::Renumber(QList<TTreeEntry>& nodes) {
    for (int i = 0; i < nodes.size(); ++i) {
        RWareCata& node = nodes[i].Data;
        node.SlfId = i + 1;
        node.PrtId = 0;
        // Example: A(top), B(parent A), C(top) become SlfId 1, 2, 3 with codes "1.", "1.2.", "3.".
        // A parent is always earlier in the list, so its code is already set.
        node.Code = QStringLiteral("%1.").arg(node.SlfId);
        if (const int p = nodes[i].Parent; p >= 0) {
            node.PrtId = nodes[p].Data.SlfId;
            node.Code = QStringLiteral("%1%2.").arg(nodes[p].Data.Code).arg(node.SlfId);
        }
        // The blank node itself is numbered; the nodes after it keep their old numbers.
        if (node.Name.trimmed().isEmpty()) return i;
    }
    return -1;
}

void TTreeSet::SaveTree(QList<TTreeEntry>& nodes) {
    const QString failed = QStringLiteral("保存失败, 没有返回成功值.");
    TDatabase& db = Connection();
    QList<TTreeEntry> saved = nodes; // the nodes get their new ids only when everything is written
    TransactionGuard tx(db);

    // "-1" keeps the "not in" list from being empty when no node has an id yet.
    QStringList kept{QStringLiteral("-1")};
    for (const TTreeEntry& node : saved)
        if (node.Data.Id > 0) kept << QString::number(node.Data.Id);
    QList<int> removed;
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Id from %1 where Id not in(%2)").arg(m_table, kept.join(u',')));
    while (q.next()) removed << q.value(0).toInt();
    for (int id : removed) {
        // The referring goods or customers are set to null before their node is deleted.
        db.Execute(QStringLiteral("update %1 set %2=null where %2=:ClassId").arg(m_referrer, m_referrerColumn),
                   {DBParam(QStringLiteral("ClassId"), id)});
        if (db.Execute(QStringLiteral("delete from %1 where Id=:Id").arg(m_table), {DBParam(QStringLiteral("Id"), id)}) != 1)
            throw Exception(failed);
    }
    // Clears the code of every remaining row; the loop below writes each node's new code.
    db.Execute(QStringLiteral("update %1 set Code=null").arg(m_table));

    // The next id is taken once, after the deletes, and then counted up locally. Example: next id
    // 8 with two new nodes gives them 8 and 9.
    int nextId = NewId(m_table, QStringLiteral("Id"), db);
    for (TTreeEntry& node : saved) {
        RWareCata& r = node.Data;
        QString sql = QStringLiteral("update %1 set Code=:Code, Name=:Name, [Note]=:Note, SlfId=:SlfId, PrtId=:PrtId "
                                     "where Id=:Id");
        if (r.Id <= 0) {
            r.Id = nextId++;
            sql = QStringLiteral("insert into %1(Code, Name, [Note], SlfId, PrtId, Id)values(:Code, :Name, :Note, "
                                 ":SlfId, :PrtId, :Id)");
        }
        // %1 is filled here, because the statement is chosen above.
        const int rows = db.Execute(sql.arg(m_table),
                                    {DBParam(QStringLiteral("Code"), r.Code), DBParam(QStringLiteral("Name"), r.Name),
                                     DBParam(QStringLiteral("Note"), r.Note), DBParam(QStringLiteral("SlfId"), r.SlfId),
                                     DBParam(QStringLiteral("PrtId"), r.PrtId), DBParam(QStringLiteral("Id"), r.Id)});
        if (rows != 1) throw Exception(failed);
    }
    tx.commit();
    // The nodes get their new ids only after the commit. If anything throws, they keep the old
    // values.
    nodes = saved;
}

TWareCataSet::TWareCataSet()
    : TTreeSet(QStringLiteral("wareclass"), QStringLiteral("ware"), QStringLiteral("ClassId"),
               QStringLiteral("\r\n分类名称不能是空白,必须填写."), QStringLiteral("新的分类")) {}

TDistrictSet::TDistrictSet()
    : TTreeSet(QStringLiteral("districts"), QStringLiteral("client"), QStringLiteral("DistrictId"),
               QStringLiteral("\r\n区域名称不能是空白,必须填写."), QStringLiteral("新的区域")) {}

TWareCataSet& SharedWareCataSet() {
    static TWareCataSet* set = new TWareCataSet; // lives until the process ends
    // The set is created once and never destroyed. It reloads whenever IsCurrent reports false.
    if (!set->IsCurrent()) set->Load();
    return *set;
}
