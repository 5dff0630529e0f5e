/*
 * Describes the two header-only money documents for the document pattern. Kind builds, once per
 * kind, the table, code prefix, rights and SQL. HeaderValues maps a record to the named parameters
 * of the insert and update statements, and ReadHeader does the reverse from a loaded row. Validate
 * checks the required fields, the preparer and the amount. ComputeAmounts derives the local amount
 * from the entered amount and the rate.
 */
#include "TMoneyBill.h"

#include "core/Format.h"
#include "core/Rights.h"
#include "documents/TDocumentValidation.h"

template <TMoneyKind K> const TDocumentKind& TMoneyTraits<K>::Kind() {
    // The lambda runs on the first call for each instantiation, and the static is reused
    // afterwards.
    static const TDocumentKind kind = [] {
        const bool income = K == TMoneyKind::Income;
        // Income and outlay differ only in table, prefix and rights. Every statement is shared,
        // with the table put in for %1.
        const QString table = income ? QStringLiteral("fn_income") : QStringLiteral("fn_outlay");
        // The load joins the item table named after the document table plus "_item", then bank,
        // client and handman, to fetch their names. Left joins keep a document whose optional ids
        // are null. The update never sets Code, Billman or BillTime. Billman and a null CheckTime
        // appear only in its where clause, so an update by another user or after approval matches
        // no row.
        return TDocumentKind{
            .HeaderTable = table,
            .CodePrefix = income ? QStringLiteral("SL") : QStringLiteral("FY"),
            .CreateRight = income ? Right::IncomeCreate : Right::OutlayCreate,
            .CheckRight = income ? Right::IncomeCheck : Right::OutlayCheck,
            .LoadHeaderSql = QStringLiteral("select m.*, i.Name as ItemName, b.Name as BankName, c.Name as ClientName, "
                                            "e.Name as HandmanName from (((( %1 m left join %1_item i on i.Id=m.ItemId) "
                                            "left join fn_bank b on b.Id=m.BankId) left join client c on c.Id=m.ClientId) "
                                            "left join employee e on e.Id=m.HandmanId) where m.Id=:Id")
                                 .arg(table),
            .InsertHeaderSql = QStringLiteral("insert into %1(Code,BizDate,ItemId,BankId,Fund,BizhongId,BizhongRate,Fund1,"
                                              "ClientId,HandmanId,Billman,BillTime,[Note],Id)values(:Code,:BizDate,:ItemId,"
                                              ":BankId,:Fund,:BizhongId,:BizhongRate,:Fund1,:ClientId,:HandmanId,:Billman,"
                                              ":BillTime,:Note,:Id)")
                                   .arg(table),
            // Guarded as every document: by its preparer, while unapproved.
            .UpdateHeaderSql = QStringLiteral("update %1 set BizDate=:BizDate,ItemId=:ItemId,BankId=:BankId,Fund=:Fund,"
                                              "BizhongId=:BizhongId,BizhongRate=:BizhongRate,Fund1=:Fund1,ClientId=:ClientId,"
                                              "HandmanId=:HandmanId,[Note]=:Note where Id=:Id and Billman=:Billman and "
                                              "CheckTime is null")
                                   .arg(table),
            .UpdateKeepsCodeAndTime = true,
            .BillTimeFromServer = true,
        };
    }();
    return kind;
}

template <TMoneyKind K> TDBParameters TMoneyTraits<K>::HeaderValues(const RMoneyDocument& b) {
    // Ten values. Code, Billman, BillTime and Id, which the statements also use, are not among
    // them. Ids go through NullableValue, so an absent id is stored as null.
    return {DBParam(QStringLiteral("BizDate"), NullableValue(b.BizDate)),
            DBParam(QStringLiteral("ItemId"), NullableValue(b.ItemId)),
            DBParam(QStringLiteral("BankId"), NullableValue(b.BankId)),
            DBParam(QStringLiteral("Fund"), b.Fund),
            DBParam(QStringLiteral("BizhongId"), NullableValue(b.BizhongId)),
            DBParam(QStringLiteral("BizhongRate"), b.BizhongRate),
            DBParam(QStringLiteral("Fund1"), b.Fund1),
            DBParam(QStringLiteral("ClientId"), NullableValue(b.ClientId)),
            DBParam(QStringLiteral("HandmanId"), NullableValue(b.HandmanId)),
            DBParam(QStringLiteral("Note"), TextValue(b.Note))};
}

template <TMoneyKind K> void TMoneyTraits<K>::ReadHeader(RMoneyDocument& b, const QSqlRecord& row) {
    // ReadDocumentHeader fills the fields common to all documents first. The lines below read this
    // kind's own columns, including the names joined in by LoadHeaderSql.
    ReadDocumentHeader(b, row);
    b.ItemId = ReadNullableInt(row, QStringLiteral("ItemId"));
    b.BankId = ReadNullableInt(row, QStringLiteral("BankId"));
    b.ClientId = ReadNullableInt(row, QStringLiteral("ClientId"));
    b.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    b.ItemName = ReadText(row, QStringLiteral("ItemName"));
    b.BankName = ReadText(row, QStringLiteral("BankName"));
    b.ClientName = ReadText(row, QStringLiteral("ClientName"));
    b.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
    b.Fund = row.value(QStringLiteral("Fund")).toDouble();
    b.Fund1 = row.value(QStringLiteral("Fund1")).toDouble();
    b.BizhongId = ReadNullableInt(row, QStringLiteral("BizhongId"));
    b.BizhongRate = row.value(QStringLiteral("BizhongRate")).toDouble();
}

template <TMoneyKind K> QString TMoneyBill<K>::Validate(const RMoneyDocument& bill) {
    TDocumentValidation check;
    // Item, account and handman are required; the client is optional.
    check.Require(bill.ItemId.has_value(), QStringLiteral("项目"));
    check.Require(bill.BankId.has_value(), QStringLiteral("帐户"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    // While any required field is missing, only that message is returned, and the preparer and
    // amount checks are skipped.
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    // The kind carries the direction; a negative amount would turn it round unseen.
    if (!(bill.Fund1 > 0)) check.Add(QStringLiteral("\r\n金额必须大于0"));
    return check.Message();
}

template <TMoneyKind K> void TMoneyBill<K>::ComputeAmounts(RMoneyDocument& b) {
    // Fund1 is rounded first, so the stored amount and the product use the same cents. Example:
    // Fund1 10.50 at rate 6.8312 gives 71.7276, stored as 71.73.
    b.Fund1 = RoundFloat(b.Fund1, 2);
    b.Fund = RoundFloat(b.Fund1 * b.BizhongRate, 2);
}

// Both kinds of traits and bills are instantiated here, matching the header's extern declarations.
template struct TMoneyTraits<TMoneyKind::Income>;
template struct TMoneyTraits<TMoneyKind::Outlay>;
template class TMoneyBill<TMoneyKind::Income>;
template class TMoneyBill<TMoneyKind::Outlay>;
