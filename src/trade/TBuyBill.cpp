#include "TBuyBill.h"

#include "TDocumentBill.h"

namespace {

struct BuyTraits {
    using Record = RBuy;

    static const TDocumentKind& Kind() {
        static const TDocumentKind kind{
            QStringLiteral("buy"), QStringLiteral("buydl"), QStringLiteral("buydlsizes"), QStringLiteral("CG"), 16, 55,
            QStringLiteral(
                "select m.*, h.Name as HouseName, u.Name as SupplierName, e.Name as BuymanName, t.Name as TypeName, "
                "b.Name as BizhongName, a.Name as RecpBankName from ((((((buy m left join warehouse h on "
                "h.Id=m.HouseId) left join supplier u on u.Id=m.ClientId) left join employee e on e.Id=m.BuymanId) "
                "left join buytype t on t.Id=m.TypeId) left join bizhong b on b.Id=m.BizhongId) left join fn_bank a "
                "on a.Id=m.RecpBankId) where m.Id=:Id"),
            GoodsLinesSql(QStringLiteral("buydl")),
            QStringLiteral(
                "insert into buy( Code, BizDate, ClientId, HouseId, TypeId, TaxRate, BuymanId, ShldFund, RecpFund, "
                "RecpBankId, Billman, BillTime,[Note],BizhongId, BizhongRate,  ShldFund1, RecpFund1, "
                "Id)values(:Code,:BizDate,:ClientId,:HouseId,:TypeId,:TaxRate,:BuymanId,:ShldFund,:RecpFund,"
                ":RecpBankId,:Billman,:BillTime,:Note,:BizhongId,:BizhongRate, :ShldFund1,:RecpFund1, :Id)"),
            QStringLiteral(
                "update buy set Code=:Code,BizDate=:BizDate,ClientId=:ClientId,HouseId=:HouseId,TypeId=:TypeId,"
                "TaxRate=:TaxRate,BuymanId=:BuymanId,ShldFund=:ShldFund,RecpFund=:RecpFund,RecpBankId=:RecpBankId,"
                "BillTime=:BillTime,[Note]=:Note,BizhongId=:BizhongId,BizhongRate=:BizhongRate, "
                "ShldFund1=:ShldFund1,RecpFund1=:RecpFund1 where Id=:Id and Billman=:Billman and CheckTime is null"),
            QStringLiteral("insert into buydl(MastId, WareId, Color, [Size], Qty, Price, Fund, Price1, dlNote, "
                           "dlId)values(:MastId,:WareId,:Color,:Size,:Qty,:Price,:Fund,:Price1,:dlNote,:dlId)"),
            // A line stays with its document: a dlId of another document updates nothing.
            QStringLiteral("update buydl set WareId=:WareId, Color=:Color, [Size]=:Size, Qty=:Qty, Price=:Price, "
                           "Fund=:Fund, Price1=:Price1, dlNote=:dlNote where dlId=:dlId and MastId=:MastId"),
            false, {},
        };
        return kind;
    }

    static TDBParameters HeaderValues(const RBuy& bill) {
        return TradeHeaderValues(bill, QStringLiteral("BuymanId"), bill.BuymanId);
    }

    static void ReadHeader(RBuy& bill, const QSqlRecord& row) {
        ReadTradeHeader(bill, row);
        bill.BuymanId = ReadNullableInt(row, QStringLiteral("BuymanId"));
        bill.BuymanName = ReadText(row, QStringLiteral("BuymanName"));
        bill.SupplierName = ReadText(row, QStringLiteral("SupplierName"));
    }

    static TDBParameters LineValues(const RBuydl& line) { return TradeLineValues(line); }
    static void ReadLine(RBuydl& line, const QSqlRecord& row) { ReadTradeLine(line, row); }
};

using Bill = TDocumentBill<BuyTraits>;

} // namespace

bool TBuyBill::Load(RBuy& bill) { return Bill::Load(bill); }
bool TBuyBill::Save(RBuy& bill, QString& message, const AfterSave& afterSave) {
    return Bill::Save(bill, message, afterSave);
}
bool TBuyBill::Delete(const RBuy& bill, QString& message) { return Bill::Delete(bill, message); }
bool TBuyBill::Check(RBuy& bill) { return Bill::Check(bill); }
int TBuyBill::PriorId(const RBuy& bill) { return Bill::PriorId(bill); }
int TBuyBill::NextId(const RBuy& bill) { return Bill::NextId(bill); }
bool TBuyBill::LastId(int& id) { return Bill::LastId(id); }
