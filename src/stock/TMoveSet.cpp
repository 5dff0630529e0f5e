/*
 * Builds the transfer and stock-count header lists. Each constructor lays out its columns and adds
 * the shared trailing columns last. Open posts the condition record, turns its fields into WHERE
 * clauses through the shared builders, and runs the query with the collected parameters. The two
 * lists differ only in their warehouses, their tables and the line table used for the goods
 * clauses.
 */
#include "TMoveSet.h"

#include "documents/DocumentLists.h"

namespace {

// The columns both lists end with.
void AddDocumentFields(TQuerySet& set) {
    // This is called at the end of each constructor, so these five columns always follow the
    // kind's own columns.
    set.AddField<TWideStringField>(QStringLiteral("Billman"), QStringLiteral("制单人"), true, 20);
    set.AddField<TDateTimeField>(QStringLiteral("BillTime"), QStringLiteral("制单时间"));
    set.AddField<TWideStringField>(QStringLiteral("Checkman"), QStringLiteral("审核人"), true, 20);
    set.AddField<TDateTimeField>(QStringLiteral("CheckTime"), QStringLiteral("审核时间"));
    set.AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
}

// The conditions both lists share, in their order after the warehouses.
void AddCommonClauses(TWhereBuilder& where, TStockDocCondition& c, const QString& lineTable) {
    AddPeriod(where, QStringLiteral("m.BizDate"), c.BeginDateFld, c.EndDateFld);
    AddIdEquals(where, QStringLiteral("m.HandmanId"), c.HandmanIdFld);
    AddTextContains(where, QStringLiteral("m.Code"), c.BillCodeFld);
    AddTextContains(where, QStringLiteral("m.[Note]"), c.NoteXFld);
    // The goods conditions search the given line table, so each kind passes its own.
    AddGoodsClauses(where, lineTable, c.WareCodeFld, c.WareLookIdFld, c.WareNameFld);
}

} // namespace

TMoveSet::TMoveSet() {
    AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("编号"), false);
    AddField<TWideStringField>(QStringLiteral("Code"), QStringLiteral("单号"), true, 20);
    AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    // Id columns have no caption. The name columns beside them carry the caption and are filled
    // from the joins in Open.
    AddField<TIntegerField>(QStringLiteral("InId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("InHouseName"), QStringLiteral("调入仓库"), true, 30);
    AddField<TIntegerField>(QStringLiteral("OutId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("OutHouseName"), QStringLiteral("调出仓库"), true, 30);
    AddField<TIntegerField>(QStringLiteral("HandmanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("HandmanName"), QStringLiteral("经手人"), true, 30);
    AddDocumentFields(*this);
}

int TMoveSet::Open() {
    TMoveCondition& c = m_condition;
    // Posting first makes a value still being typed into the condition record count in this
    // search.
    c.PostEdits();
    TWhereBuilder where;
    AddBillId(where, c.BillIdFld);
    AddIdEquals(where, QStringLiteral("m.InId"), c.InHouseIdFld);
    AddIdEquals(where, QStringLiteral("m.OutId"), c.OutHouseIdFld);
    AddCommonClauses(where, c, QStringLiteral("movedl"));
    // The aliases InHouseName, OutHouseName and HandmanName must match the field names set in the
    // constructor. Ordering by date and then Id gives same-day transfers a fixed order. The left
    // joins keep a transfer whose warehouse or employee row is missing, with a null name.
    return TQuerySet::Open(
        QStringLiteral("select m.*, h1.Name as InHouseName, h2.Name as OutHouseName, e.Name as HandmanName  from "
                       "(((move m left join warehouse h1 on h1.Id=m.InId)  left join warehouse h2 on h2.Id=m.OutId)  "
                       "left join employee e on e.Id=m.HandmanId) ") +
            where.Text() + QStringLiteral(" order by m.Bizdate, m.Id "),
        where.Params());
}

TRegulateSet::TRegulateSet() {
    AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("编号"), false);
    AddField<TWideStringField>(QStringLiteral("Code"), QStringLiteral("单号"), true, 20);
    AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    AddField<TIntegerField>(QStringLiteral("HouseId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("HouseName"), QStringLiteral("仓库"), true, 30);
    AddField<TIntegerField>(QStringLiteral("HandmanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("HandmanName"), QStringLiteral("经办人"), true, 30);
    AddDocumentFields(*this);
}

int TRegulateSet::Open() {
    TReguCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    AddBillId(where, c.BillIdFld);
    AddIdEquals(where, QStringLiteral("m.HouseId"), c.HouseIdFld);
    // These are the same clauses as for transfers, but the goods conditions search regulatedl.
    AddCommonClauses(where, c, QStringLiteral("regulatedl"));
    return TQuerySet::Open(
        QStringLiteral("select m.*, e.Name as HandmanName, h.Name as HouseName  from ((regulate m left join warehouse "
                       "h on h.Id=m.HouseId)  left join employee e on e.Id=m.HandmanId) ") +
            where.Text() + QStringLiteral(" order by m.Bizdate, m.Id "),
        where.Params());
}
