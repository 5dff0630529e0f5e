/*
 * Supplies the bank transfer document to the generic document machinery: its kind description, its
 * parameter and row mapping, its validation and its amount rounding. HeaderValues gives the
 * parameters shared by the insert and the update. Code, Billman, BillTime and Id are named in the
 * statements but are not among them. ReadHeader reads back the same columns, plus the account and
 * handler names joined in by LoadHeaderSql.
 */
#include "TBnkTransferBill.h"

#include "core/Format.h"
#include "core/Rights.h"
#include "documents/TDocumentValidation.h"

const TDocumentKind& TBnkTransferTraits::Kind() {
    // A function-local static, built on the first call and returned by reference after that.
    static const TDocumentKind kind{
        .HeaderTable = QStringLiteral("fn_bnktransfer"),
        .CodePrefix = QStringLiteral("BT"),
        .CreateRight = Right::BankTransferCreate,
        .CheckRight = Right::BankTransferCheck,
        .LoadHeaderSql = QStringLiteral("select m.*, b1.Name as InName, b2.Name as OutName, e.Name as HandmanName from "
                                        "((fn_bnktransfer m left join fn_bank b1 on b1.Id=m.InId) left join fn_bank b2 on "
                                        "b2.Id=m.OutId) left join employee e on e.Id=m.HandmanId where m.Id=:Id"),
        .InsertHeaderSql = QStringLiteral("insert into fn_bnktransfer(Code,BizDate,InId,OutId,OutFund,InFund,Exchange,"
                                          "HandmanId,Billman,BillTime,[Note],Id)values(:Code,:BizDate,:InId,:OutId,"
                                          ":OutFund,:InFund,:Exchange,:HandmanId,:Billman,:BillTime,:Note,:Id)"),
        // Guarded as every document: by its preparer, while unapproved.
        .UpdateHeaderSql = QStringLiteral("update fn_bnktransfer set BizDate=:BizDate,InId=:InId,OutId=:OutId,"
                                          "OutFund=:OutFund,InFund=:InFund,Exchange=:Exchange,HandmanId=:HandmanId,"
                                          "[Note]=:Note where Id=:Id and Billman=:Billman and CheckTime is null"),
        .UpdateKeepsCodeAndTime = true,
        .BillTimeFromServer = true,
    };
    return kind;
}

TDBParameters TBnkTransferTraits::HeaderValues(const RBnkTransfer& b) {
    // The optional Ids and the date go through NullableValue and the note through TextValue. The
    // amounts and the exchange flag are bound as they are.
    return {DBParam(QStringLiteral("BizDate"), NullableValue(b.BizDate)),
            DBParam(QStringLiteral("InId"), NullableValue(b.InId)),
            DBParam(QStringLiteral("OutId"), NullableValue(b.OutId)),
            DBParam(QStringLiteral("OutFund"), b.OutFund),
            DBParam(QStringLiteral("InFund"), b.InFund),
            DBParam(QStringLiteral("Exchange"), b.Exchange),
            DBParam(QStringLiteral("HandmanId"), NullableValue(b.HandmanId)),
            DBParam(QStringLiteral("Note"), TextValue(b.Note))};
}

void TBnkTransferTraits::ReadHeader(RBnkTransfer& b, const QSqlRecord& row) {
    // The generic header columns are read first, then the transfer's own columns.
    ReadDocumentHeader(b, row);
    b.InId = ReadNullableInt(row, QStringLiteral("InId"));
    b.OutId = ReadNullableInt(row, QStringLiteral("OutId"));
    b.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    b.InName = ReadText(row, QStringLiteral("InName"));
    b.OutName = ReadText(row, QStringLiteral("OutName"));
    b.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
    b.OutFund = row.value(QStringLiteral("OutFund")).toDouble();
    b.InFund = row.value(QStringLiteral("InFund")).toDouble();
    // Exchange is read as a bool. It decides in ComputeAmounts whether InFund is kept or copied
    // from OutFund.
    b.Exchange = row.value(QStringLiteral("Exchange")).toBool();
}

QString TBnkTransferBill::Validate(const RBnkTransfer& bill) {
    TDocumentValidation check;
    check.Require(bill.InId.has_value(), QStringLiteral("存入帐户"));
    check.Require(bill.OutId.has_value(), QStringLiteral("支出帐户"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    // When a required field is missing, only that message is returned. The preparer and amount
    // checks run only on a complete bill.
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    // Written as !(x > 0), so zero, negatives and NaN all fail.
    if (!(bill.OutFund > 0) || !(bill.InFund > 0)) check.Add(QStringLiteral("\r\n金额必须大于0"));
    return check.Message();
}

void TBnkTransferBill::ComputeAmounts(RBnkTransfer& b) {
    b.OutFund = RoundFloat(b.OutFund, 2);
    // Without an exchange, InFund takes the rounded OutFund whatever was entered. For example,
    // OutFund 100.456 gives 100.46 out and 100.46 in.
    b.InFund = b.Exchange ? RoundFloat(b.InFund, 2) : b.OutFund;
}
