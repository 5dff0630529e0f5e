/*
 * Holds the expense list's filter values as typed fields and turns them into conditions on the
 * expense header aliased m. The constructor defines every field before calling Start(), and
 * AddClauses later reads them into a TWhereBuilder. The date and amount bounds are added only when
 * they are set; the other fields go through the shared AddBillId, AddTextContains and AddIdEquals
 * helpers.
 */
#include "TOutlayWhere.h"

#include "core/Format.h"
#include "documents/DocumentLists.h"

TOutlayWhere::TOutlayWhere() {
    auto text = [this](const char* name, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), {}, TFieldType::WideString, true, size);
    };
    auto id = [this](const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer);
    };
    BillIdFld = id("BillId");
    CodeFld = text("Code", 20);
    BizDate1Fld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate1"), QStringLiteral("开始日期"), TFieldType::DateTime);
    BizDate2Fld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate2"), QStringLiteral("截止日期"), TFieldType::DateTime);
    ItemIdFld = id("ItemId");
    ItemNameFld = text("ItemName", 30);
    BankIdFld = id("BankId");
    BankNameFld = text("BankName", 30);
    Fund1Fld = AddFieldDef<TFloatField>(QStringLiteral("Fund1"), {}, TFieldType::Float);
    Fund2Fld = AddFieldDef<TFloatField>(QStringLiteral("Fund2"), {}, TFieldType::Float);
    ClientIdFld = id("ClientId");
    ClientNameFld = text("ClientName", 30);
    HandmanIdFld = id("HandmanId");
    HandmanNameFld = text("HandmanName", 30);
    Start();
}

void TOutlayWhere::AddClauses(TWhereBuilder& where) const {
    AddBillId(where, BillIdFld);
    AddTextContains(where, QStringLiteral("m.Code"), CodeFld);
    if (ValueSet(BizDate1Fld))
        where.Add(QStringLiteral("m.BizDate>=") + Database.DateToSql(BizDate1Fld->AsDateTime().date()));
    if (ValueSet(BizDate2Fld))
        where.Add(QStringLiteral("m.BizDate<") + Database.DateToSql(BizDate2Fld->AsDateTime().date().addDays(1)));
    AddIdEquals(where, QStringLiteral("m.ItemId"), ItemIdFld);
    AddIdEquals(where, QStringLiteral("m.BankId"), BankIdFld);
    // The bounds to the cent, as the user sees them.
    if (ValueSet(Fund1Fld)) where.Add(QStringLiteral("m.Fund>=:Fund1"), QStringLiteral("Fund1"), RoundFloat(Fund1Fld->AsFloat(), 2));
    // Unlike the dates, the amounts are bound as named parameters, and the upper one is excluded,
    // so a range of 100 to 200 keeps 100.00 but not 200.00.
    if (ValueSet(Fund2Fld)) where.Add(QStringLiteral("m.Fund<:Fund2"), QStringLiteral("Fund2"), RoundFloat(Fund2Fld->AsFloat(), 2));
    AddIdEquals(where, QStringLiteral("m.ClientId"), ClientIdFld);
    AddIdEquals(where, QStringLiteral("m.HandmanId"), HandmanIdFld);
}
