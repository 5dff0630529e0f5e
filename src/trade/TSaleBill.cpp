/*
 * Supplies the sale-specific parts of the generic document bill. Kind() holds the tables, code
 * prefix, rights and statements; the other traits read and write the header and lines and compute
 * the stock issue. TDocumentBill<TSaleTraits> calls these statics. TSaleBill adds validation and
 * cost writing, and its Save refuses money paid on the spot without an account before handing over
 * to TDocumentBill::Save.
 */
#include "TSaleBill.h"

#include "TradeRules.h"

#include "core/Rights.h"

const TDocumentKind& TSaleTraits::Kind() {
    // Built once on the first call and shared by all callers. The header update matches only while
    // Billman is unchanged and CheckTime is null, so a checked document, or one saved by another
    // biller, changes no row. StockLinesSql takes the document id by text substitution of %1, not
    // by binding.
    static const TDocumentKind kind{
        .HeaderTable = QStringLiteral("sale"),
        .LineTable = QStringLiteral("saledl"),
        .SizeTable = QStringLiteral("saledlsizes"),
        .CodePrefix = QStringLiteral("XS"),
        .CreateRight = Right::SaleCreate,
        .CheckRight = Right::SaleCheck,
        .LoadHeaderSql = QStringLiteral(
            "select m.*, h.Name as HouseName, u.Name as ClientName, e.Name as SalemanName, t.Name as TypeName, "
            "b.Name as BizhongName, a.Name as RecpBankName from ((((((sale m left join warehouse h on "
            "h.Id=m.HouseId) left join client u on u.Id=m.ClientId) left join employee e on e.Id=m.SalemanId) "
            "left join saletype t on t.Id=m.TypeId) left join bizhong b on b.Id=m.BizhongId) left join fn_bank a "
            "on a.Id=m.RecpBankId) where m.Id=:Id"),
        .LoadLinesSql = GoodsLinesSql(QStringLiteral("saledl")),
        .InsertHeaderSql = QStringLiteral(
            "insert into sale( Code, BizDate, ClientId, HouseId, TypeId, TaxRate, SalemanId, ShldFund, RecpFund, "
            "RecpBankId, Billman, BillTime,[Note],BizhongId, BizhongRate,  ShldFund1, RecpFund1, "
            "Id)values(:Code,:BizDate,:ClientId,:HouseId,:TypeId,:TaxRate,:SalemanId,:ShldFund,:RecpFund,"
            ":RecpBankId,:Billman,:BillTime,:Note,:BizhongId,:BizhongRate, :ShldFund1,:RecpFund1, :Id)"),
        .UpdateHeaderSql = QStringLiteral(
            "update sale set Code=:Code,BizDate=:BizDate,ClientId=:ClientId,HouseId=:HouseId,TypeId=:TypeId,"
            "TaxRate=:TaxRate,SalemanId=:SalemanId,ShldFund=:ShldFund,RecpFund=:RecpFund,RecpBankId=:RecpBankId,"
            "BillTime=:BillTime,[Note]=:Note,BizhongId=:BizhongId,BizhongRate=:BizhongRate, "
            "ShldFund1=:ShldFund1,RecpFund1=:RecpFund1 where Id=:Id and Billman=:Billman and CheckTime is null"),
        .InsertLineSql = QStringLiteral("insert into saledl(MastId, WareId, Color, [Size], Qty, Price, Fund, Price1, "
                                        "dlNote, dlId)values(:MastId,:WareId,:Color, :Size,:Qty,:Price,:Fund,:Price1,"
                                        ":dlNote,:dlId)"),
        // The right-hand side sees the stored row: a new goods item or quantity drops the cost.
        // A line stays with its document: a dlId of another document updates nothing.
        .UpdateLineSql = QStringLiteral("update saledl set WareId=:WareId, Color=:Color, [Size]=:Size, Qty=:Qty, "
                                        "Price=:Price, Fund=:Fund, Price1=:Price1, dlNote=:dlNote, Cost=(case when "
                                        "WareId=:WareId and Qty=:Qty then Cost end) where dlId=:dlId and "
                                        "MastId=:MastId"),
        .UpdateKeepsCodeAndTime = false,
        .SizeExtraColumns = {},
        .StockLinesSql = QStringLiteral("select m.HouseId, d.WareId, m.BizDate, m.TypeId, d.Qty from sale m, saledl d "
                                        "where d.MastId=m.Id and m.Id=%1"),
    };
    return kind;
}

TDBParameters TSaleTraits::HeaderValues(const RSale& bill) {
    // The shared trade header values, plus the salesman id bound under SalemanId.
    return TradeHeaderValues(bill, QStringLiteral("SalemanId"), bill.SalemanId);
}

void TSaleTraits::ReadHeader(RSale& bill, const QSqlRecord& row) {
    // The shared header fields come first. The salesman id is read as nullable, and the names come
    // from the columns LoadHeaderSql joins.
    ReadTradeHeader(bill, row);
    bill.SalemanId = ReadNullableInt(row, QStringLiteral("SalemanId"));
    bill.SalemanName = ReadText(row, QStringLiteral("SalemanName"));
    bill.ClientName = ReadText(row, QStringLiteral("ClientName"));
}

TStockIssue TSaleTraits::StockIssue(const RSale& bill) {
    // The sale type's sign is negated for the stock movement: a type with sign 1 gives -1, and a
    // type with sign -1 gives +1.
    return GoodsStockIssue(bill, bill.HouseId, -TradeTypeSign(QStringLiteral("saletype"), bill.TypeId));
}

QString TSaleBill::Validate(const RSale& bill) {
    // The salesman requirement is passed as whether SalemanId holds a value.
    return ValidateTrade(bill, QStringLiteral("客户"), bill.SalemanId.has_value(), QStringLiteral("销售"));
}

bool TSaleBill::WriteCost(int dlId, double cost) {
    // True only when exactly one row changed. A deleted line updates zero rows and gives false.
    // The statement matches dlId alone, with no MastId condition.
    return Database.Execute(QStringLiteral("update saledl set Cost=:Cost where dlId=:dlId"),
                            {DBParam(QStringLiteral("Cost"), cost), DBParam(QStringLiteral("dlId"), dlId)}) == 1;
}

bool TSaleBill::Save(RSale& bill, QString& message, const AfterSave& afterSave) {
    // This check runs before anything is written, so a refusal leaves the database untouched and
    // only sets the message.
    if (!OnTheSpotReachesAccount(bill)) {
        message = OnTheSpotWithoutAccount();
        return false;
    }
    return TDocumentBill::Save(bill, message, afterSave);
}
