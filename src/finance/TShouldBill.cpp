/*
 * Supplies the table-specific pieces of other receivables and payables to the shared document
 * pattern. These are one TDocumentKind per side with its SQL and rights, the header parameters,
 * and the reading of a loaded row. This kind's validation and amount rounding are added on top.
 * Table names come from the side's description, and both sides are instantiated at the end.
 */
#include "TShouldBill.h"

#include "core/Format.h"
#include "documents/TDocumentValidation.h"

template <TSide S> const TDocumentKind& TShouldTraits<S>::Kind() {
    // Built once per side on first use as a function-local static, then returned by reference.
    static const TDocumentKind kind = [] {
        const TFinanceSide& s = SideOf(S);
        return TDocumentKind{
            .HeaderTable = s.Should,
            .CodePrefix = s.ShouldCodePrefix,
            .CreateRight = s.ShouldCreateRight,
            .CheckRight = s.ShouldCheckRight,
            .LoadHeaderSql = QStringLiteral("select m.*, i.Name as ItemName, c.Name as ClientName, e.Name as HandmanName "
                                            "from ((( %1 m left join %2 i on i.Id=m.ItemId) left join %3 c on "
                                            "c.Id=m.ClientId) left join employee e on e.Id=m.HandmanId) where m.Id=:Id")
                                 .arg(s.Should, s.ShouldItem, s.Partner),
            .InsertHeaderSql = QStringLiteral("insert into %1(Code,BizDate,ClientId,ItemId,Fund,BizhongId,BizhongRate,"
                                              "Fund1,Sign,HandmanId,Billman,BillTime,[Note],Id)values(:Code,:BizDate,"
                                              ":ClientId,:ItemId,:Fund,:BizhongId,:BizhongRate,:Fund1,:Sign,:HandmanId,"
                                              ":Billman,:BillTime,:Note,:Id)")
                                   .arg(s.Should),
            // Guarded as every document: by its preparer, while unapproved.
            .UpdateHeaderSql = QStringLiteral("update %1 set BizDate=:BizDate,ClientId=:ClientId,ItemId=:ItemId,"
                                              "Fund=:Fund,BizhongId=:BizhongId,BizhongRate=:BizhongRate,Fund1=:Fund1,"
                                              "Sign=:Sign,HandmanId=:HandmanId,[Note]=:Note where Id=:Id and "
                                              "Billman=:Billman and CheckTime is null")
                                   .arg(s.Should),
            .UpdateKeepsCodeAndTime = true,
            .BillTimeFromServer = true,
        };
    }();
    return kind;
}

// Only the columns the insert and the update share are bound here; Code, Billman, BillTime and Id
// are not set here. The update SQL leaves Code and BillTime alone, matching
// UpdateKeepsCodeAndTime.
template <TSide S> TDBParameters TShouldTraits<S>::HeaderValues(const RShould& b) {
    // Absent ids go in through NullableValue; Fund, the rate, Fund1 and Sign are bound as plain
    // numbers.
    return {DBParam(QStringLiteral("BizDate"), NullableValue(b.BizDate)),
            DBParam(QStringLiteral("ClientId"), NullableValue(b.ClientId)),
            DBParam(QStringLiteral("ItemId"), NullableValue(b.ItemId)),
            DBParam(QStringLiteral("Fund"), b.Fund),
            DBParam(QStringLiteral("BizhongId"), NullableValue(b.BizhongId)),
            DBParam(QStringLiteral("BizhongRate"), b.BizhongRate),
            DBParam(QStringLiteral("Fund1"), b.Fund1),
            DBParam(QStringLiteral("Sign"), b.Sign),
            DBParam(QStringLiteral("HandmanId"), NullableValue(b.HandmanId)),
            DBParam(QStringLiteral("Note"), TextValue(b.Note))};
}

template <TSide S> void TShouldTraits<S>::ReadHeader(RShould& b, const QSqlRecord& row) {
    // ClientName, ItemName and HandmanName are aliases from the load query's left joins, which
    // leave them null when no row matches.
    ReadDocumentHeader(b, row);
    b.ClientId = ReadNullableInt(row, QStringLiteral("ClientId"));
    b.ItemId = ReadNullableInt(row, QStringLiteral("ItemId"));
    b.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    b.ClientName = ReadText(row, QStringLiteral("ClientName"));
    b.ItemName = ReadText(row, QStringLiteral("ItemName"));
    b.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
    b.Fund = row.value(QStringLiteral("Fund")).toDouble();
    b.Sign = row.value(QStringLiteral("Sign")).toInt();
    b.BizhongId = ReadNullableInt(row, QStringLiteral("BizhongId"));
    b.BizhongRate = row.value(QStringLiteral("BizhongRate")).toDouble();
    b.Fund1 = row.value(QStringLiteral("Fund1")).toDouble();
}

template <TSide S> QString TShouldBill<S>::Validate(const RShould& bill) {
    TDocumentValidation check;
    check.Require(bill.ItemId.has_value(), QStringLiteral("项目"));
    check.Require(bill.ClientId.has_value(), QStringLiteral("单位"));
    // Sign must be exactly 1 or -1; 0 or any other value is reported as a missing direction.
    check.Require(bill.Sign == 1 || bill.Sign == -1, QStringLiteral("方向"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    // When a required field is missing, only that message is returned, so the preparer and amount
    // checks run only on a complete header.
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    // The direction carries the sign; a negative amount would turn it round unseen.
    if (!(bill.Fund1 > 0)) check.Add(QStringLiteral("\r\n金额必须大于0"));
    return check.Message();
}

template <TSide S> void TShouldBill<S>::ComputeAmounts(RShould& b) {
    // Fund1 is rounded before the multiply, so Fund follows the rounded amount. For example,
    // 100.456 at rate 6.5 becomes 100.46 and a Fund of 652.99, where rounding only the product
    // would give 652.96.
    b.Fund1 = RoundFloat(b.Fund1, 2);
    b.Fund = RoundFloat(b.Fund1 * b.BizhongRate, 2);
}

// The extern declarations in the header make other files use these instantiations instead of
// making their own.
template struct TShouldTraits<TSide::Receivable>;
template struct TShouldTraits<TSide::Payable>;
template class TShouldBill<TSide::Receivable>;
template class TShouldBill<TSide::Payable>;
