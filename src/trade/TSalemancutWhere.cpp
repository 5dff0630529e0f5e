/*
 * Declares the list's three condition fields and turns each one that is set into an SQL clause on
 * m, the salemancut alias of TSalemancutSet's statement.
 */
#include "TSalemancutWhere.h"

#include "documents/DocumentLists.h"

TSalemancutWhere::TSalemancutWhere() {
    BillIdFld = AddFieldDef<TIntegerField>(QStringLiteral("BillId"), {}, TFieldType::Integer);
    BizDate1Fld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate1"), QStringLiteral("开始日期"), TFieldType::DateTime);
    BizDate2Fld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate2"), QStringLiteral("截止日期"), TFieldType::DateTime);
    Start();
}

void TSalemancutWhere::AddClauses(TWhereBuilder& where) const {
    AddBillId(where, BillIdFld);
    // Only the date part is used, so a first day given with a time still counts from its start.
    if (ValueSet(BizDate1Fld))
        where.Add(QStringLiteral("m.BizDate>=") + Database.DateToSql(BizDate1Fld->AsDateTime().date()));
    // The day after the last: the last day counts whole whatever time its documents carry.
    if (ValueSet(BizDate2Fld))
        where.Add(QStringLiteral("m.BizDate<") + Database.DateToSql(BizDate2Fld->AsDateTime().date().addDays(1)));
}
