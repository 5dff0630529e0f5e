/*
 * Describes purchase documents to the shared document machinery. Kind gives the tables, code
 * prefix, rights and SQL statements. The traits read and write the purchase-only header fields
 * (buyer, supplier name) on top of the common trade header helpers. TBuyBill adds the purchase
 * checks and a guard that runs before the generic save.
 */
#include "TBuyBill.h"

#include "TradeRules.h"

#include "core/Rights.h"

const TDocumentKind& TBuyTraits::Kind() {
    // Built on the first call and shared by every later call. The header update matches only a row
    // with the same Id and Billman and a null CheckTime, so a purchase entered by another
    // operator, or one already approved, changes no row. In StockLinesSql, %1 takes the document
    // Id, and each row is one line with the warehouse, date and type of its header.
    static const TDocumentKind kind{
        .HeaderTable = QStringLiteral("buy"),
        .LineTable = QStringLiteral("buydl"),
        .SizeTable = QStringLiteral("buydlsizes"),
        .CodePrefix = QStringLiteral("CG"),
        .CreateRight = Right::BuyCreate,
        .CheckRight = Right::BuyCheck,
        .LoadHeaderSql = QStringLiteral(
            "select m.*, h.Name as HouseName, u.Name as SupplierName, e.Name as BuymanName, t.Name as TypeName, "
            "b.Name as BizhongName, a.Name as RecpBankName from ((((((buy m left join warehouse h on "
            "h.Id=m.HouseId) left join supplier u on u.Id=m.ClientId) left join employee e on e.Id=m.BuymanId) "
            "left join buytype t on t.Id=m.TypeId) left join bizhong b on b.Id=m.BizhongId) left join fn_bank a "
            "on a.Id=m.RecpBankId) where m.Id=:Id"),
        .LoadLinesSql = GoodsLinesSql(QStringLiteral("buydl")),
        .InsertHeaderSql = QStringLiteral(
            "insert into buy( Code, BizDate, ClientId, HouseId, TypeId, TaxRate, BuymanId, ShldFund, RecpFund, "
            "RecpBankId, Billman, BillTime,[Note],BizhongId, BizhongRate,  ShldFund1, RecpFund1, "
            "Id)values(:Code,:BizDate,:ClientId,:HouseId,:TypeId,:TaxRate,:BuymanId,:ShldFund,:RecpFund,"
            ":RecpBankId,:Billman,:BillTime,:Note,:BizhongId,:BizhongRate, :ShldFund1,:RecpFund1, :Id)"),
        .UpdateHeaderSql = QStringLiteral(
            "update buy set Code=:Code,BizDate=:BizDate,ClientId=:ClientId,HouseId=:HouseId,TypeId=:TypeId,"
            "TaxRate=:TaxRate,BuymanId=:BuymanId,ShldFund=:ShldFund,RecpFund=:RecpFund,RecpBankId=:RecpBankId,"
            "BillTime=:BillTime,[Note]=:Note,BizhongId=:BizhongId,BizhongRate=:BizhongRate, "
            "ShldFund1=:ShldFund1,RecpFund1=:RecpFund1 where Id=:Id and Billman=:Billman and CheckTime is null"),
        .InsertLineSql = QStringLiteral("insert into buydl(MastId, WareId, Color, [Size], Qty, Price, Fund, Price1, "
                                        "dlNote, dlId)values(:MastId,:WareId,:Color,:Size,:Qty,:Price,:Fund,:Price1,"
                                        ":dlNote,:dlId)"),
        // A line stays with its document: a dlId of another document updates nothing.
        .UpdateLineSql = QStringLiteral("update buydl set WareId=:WareId, Color=:Color, [Size]=:Size, Qty=:Qty, "
                                        "Price=:Price, Fund=:Fund, Price1=:Price1, dlNote=:dlNote where dlId=:dlId "
                                        "and MastId=:MastId"),
        .UpdateKeepsCodeAndTime = false,
        .SizeExtraColumns = {},
        .StockLinesSql = QStringLiteral("select m.HouseId, d.WareId, m.BizDate, m.TypeId, d.Qty, d.Price, d.Fund from "
                                        "buy m, buydl d where d.MastId=m.Id and m.Id=%1"),
    };
    return kind;
}

TDBParameters TBuyTraits::HeaderValues(const RBuy& bill) {
    // The buyer goes in as the kind's own person column; an empty optional is passed on unchanged.
    return TradeHeaderValues(bill, QStringLiteral("BuymanId"), bill.BuymanId);
}

void TBuyTraits::ReadHeader(RBuy& bill, const QSqlRecord& row) {
    ReadTradeHeader(bill, row);
    // Read as nullable, so a purchase without a buyer loads as an empty optional.
    bill.BuymanId = ReadNullableInt(row, QStringLiteral("BuymanId"));
    // Both names come from the employee and supplier joins of LoadHeaderSql.
    bill.BuymanName = ReadText(row, QStringLiteral("BuymanName"));
    bill.SupplierName = ReadText(row, QStringLiteral("SupplierName"));
}

TStockIssue TBuyTraits::StockIssue(const RBuy& bill) {
    // The sign of the purchase type in buytype sets the direction of the stock movement, so a
    // return moves stock the other way.
    return GoodsStockIssue(bill, bill.HouseId, TradeTypeSign(QStringLiteral("buytype"), bill.TypeId));
}

QString TBuyBill::Validate(const RBuy& bill) {
    // Supplier and purchase labels go into the messages; the buyer counts as filled when the
    // optional holds a value.
    return ValidateTrade(bill, QStringLiteral("供货"), bill.BuymanId.has_value(), QStringLiteral("采购"));
}

bool TBuyBill::Save(RBuy& bill, QString& message, const AfterSave& afterSave) {
    // Checked before TDocumentBill::Save, so the generic save never runs for an on-the-spot
    // payment that has no account.
    if (!OnTheSpotReachesAccount(bill)) {
        message = OnTheSpotWithoutAccount();
        return false;
    }
    return TDocumentBill::Save(bill, message, afterSave);
}
