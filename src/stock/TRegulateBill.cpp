#include "TRegulateBill.h"

#include "DocumentStockCheck.h"

#include "trade/DocumentValidation.h"

const TDocumentKind& TRegulateTraits::Kind() {
    static const TDocumentKind kind = [] {
        TDocumentKind k{
            QStringLiteral("regulate"), QStringLiteral("regulatedl"), QStringLiteral("regulatedlsizes"),
            QStringLiteral("PD"), 0, 55,
            QStringLiteral("select p.*, h1.Name as HouseName, e.Name as HandmanName from ((regulate p left join "
                           "warehouse h1 on p.HouseId=h1.Id) left join employee e on p.HandmanId=e.Id) where p.Id=:Id"),
            GoodsLinesSql(QStringLiteral("regulatedl")),
            QStringLiteral("insert into regulate(Code,BizDate,HouseId,HandmanId, Fund, Billman, BillTime, [Note], "
                           "Id)values(:Code,:BizDate,:HouseId,:HandmanId, :Fund, :Billman, :BillTime, :Note, :Id)"),
            QStringLiteral("update regulate set BizDate=:BizDate,HouseId=:HouseId,HandmanId=:HandmanId,Fund=:Fund, "
                           "[Note]=:Note where Id=:Id and Billman=:Billman and CheckTime is null"),
            QStringLiteral("insert into regulatedl(MastId, WareId, Color, [Size], BookQty, ReguQty, Qty, Price, Fund, "
                           "dlNote, dlId)values(:MastId,:WareId,:Color,:Size,:BookQty,:ReguQty, "
                           ":Qty,:Price,:Fund,:dlNote,:dlId)"),
            // A line stays with its document: a dlId of another document updates nothing.
            QStringLiteral("update regulatedl set MastId=:MastId, WareId=:WareId, Color=:Color, [Size]=:Size, "
                           "BookQty=:BookQty, ReguQty=:ReguQty, Qty=:Qty, Price=:Price, Fund=:Fund, dlNote=:dlNote "
                           "where dlId=:dlId and MastId=:MastId"),
        };
        k.UpdateKeepsCodeAndTime = true;
        k.SizeExtraColumns = {QStringLiteral("BookQty"), QStringLiteral("ReguQty")};
        return k;
    }();
    return kind;
}

TDBParameters TRegulateTraits::HeaderValues(const RRegulate& bill) {
    return {DBParam(QStringLiteral("BizDate"), NullableValue(bill.BizDate)),
            DBParam(QStringLiteral("HouseId"), NullableValue(bill.HouseId)),
            DBParam(QStringLiteral("HandmanId"), NullableValue(bill.HandmanId)),
            DBParam(QStringLiteral("Fund"), bill.Fund), DBParam(QStringLiteral("Note"), TextValue(bill.Note))};
}

void TRegulateTraits::ReadHeader(RRegulate& bill, const QSqlRecord& row) {
    ReadDocumentHeader(bill, row);
    bill.HouseId = ReadNullableInt(row, QStringLiteral("HouseId"));
    bill.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    bill.HouseName = ReadText(row, QStringLiteral("HouseName"));
    bill.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
    bill.Fund = row.value(QStringLiteral("Fund")).toDouble();
}

TDBParameters TRegulateTraits::LineValues(const RRegulatedl& line) {
    return GoodsLineValues(line) << DBParam(QStringLiteral("BookQty"), NullableValue(line.BookQty))
                                 << DBParam(QStringLiteral("ReguQty"), NullableValue(line.ReguQty));
}

void TRegulateTraits::ReadLine(RRegulatedl& line, const QSqlRecord& row) {
    ReadGoodsLine(line, row);
    line.BookQty = ReadNullableFloat(row, QStringLiteral("BookQty"));
    line.ReguQty = ReadNullableFloat(row, QStringLiteral("ReguQty"));
}

QString TRegulateBill::Validate(const RRegulate& bill, bool allowDuplicateLines) {
    TDocumentValidation check;
    check.Require(bill.HouseId.has_value(), QStringLiteral("盘点仓库"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    check.Lines<RRegulatedl>(bill.Details, allowDuplicateLines, {});
    return check.Message();
}

bool TRegulateBill::StockCheck(const RRegulate& bill) { return DocumentStockCheckOf(bill, bill.HouseId.value_or(0)); }
