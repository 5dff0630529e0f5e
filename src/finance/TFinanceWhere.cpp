/*
 * Defines the list conditions, a bill Id and two dates, and turns each one that is set into a
 * clause on alias m. The dates are written as SQL literals through Database.DateToSql, not as
 * bound parameters.
 */
#include "TFinanceWhere.h"

#include "documents/DocumentLists.h"

TFinanceWhere::TFinanceWhere() {
    BillIdFld = AddFieldDef<TIntegerField>(QStringLiteral("BillId"), {}, TFieldType::Integer);
    BizDate1Fld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate1"), QStringLiteral("开始日期"), TFieldType::DateTime);
    BizDate2Fld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate2"), QStringLiteral("截止日期"), TFieldType::DateTime);
    Start();
}

void TFinanceWhere::AddClauses(TWhereBuilder& where) const {
    AddBillId(where, BillIdFld);
    if (ValueSet(BizDate1Fld))
        where.Add(QStringLiteral("m.BizDate>=") + Database.DateToSql(BizDate1Fld->AsDateTime().date()));
    if (ValueSet(BizDate2Fld))
        where.Add(QStringLiteral("m.BizDate<") + Database.DateToSql(BizDate2Fld->AsDateTime().date().addDays(1)));
}
