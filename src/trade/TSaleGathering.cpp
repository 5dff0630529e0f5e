/*
 * Builds the settlement list of sale documents, one row per sale header, with the signed amount,
 * the cash settlement and the quantity. ReceiptFund, DiscountFund and BalanceFund are filled by
 * the TTradeGathering Fill from the receipt tables and columns it is given. Open reads the
 * condition's header clauses, then adds the bill id, district, note, goods and commission filters
 * before filling.
 */
#include "TSaleGathering.h"
#include "core/LikePattern.h"

#include "documents/DocumentLists.h"

TSaleGathering::TSaleGathering() {
    IdFld = AddFieldDef<TIntegerField>(QStringLiteral("Id"), QStringLiteral("BillId"), TFieldType::Integer, false);
    CodeFld = AddFieldDef<TWideStringField>(QStringLiteral("Code"), QStringLiteral("单号"), TFieldType::WideString, true, 20);
    BizDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"), TFieldType::DateTime);
    AddFieldDef<TIntegerField>(QStringLiteral("HouseId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("HouseName"), QStringLiteral("仓库"), TFieldType::WideString, true, 30);
    AddFieldDef<TIntegerField>(QStringLiteral("ClientId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("ClientName"), QStringLiteral("客户名称"), TFieldType::WideString, true, 50);
    AddFieldDef<TIntegerField>(QStringLiteral("TypeId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), TFieldType::WideString, true, 20);
    AddFieldDef<TIntegerField>(QStringLiteral("SalemanId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("SalemanName"), QStringLiteral("业务员"), TFieldType::WideString, true, 30);
    AddFieldDef<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), TFieldType::WideString, true, 50);
    QtytFld = AddFieldDef<TFloatField>(QStringLiteral("Qtyt"), QStringLiteral("数量"), TFieldType::Float);
    AddFieldDef<TWideStringField>(QStringLiteral("BizhongName"), QStringLiteral("币种"), TFieldType::WideString, true, 30);
    ShldFundFld = AddMoneyField(QStringLiteral("ShldFund"), QStringLiteral("金额"));
    XianJieFundFld = AddMoneyField(QStringLiteral("XianJieFund"), QStringLiteral("现结"));
    // One field serves under both names, so base code that writes SettledFundFld fills this sale's
    // ReceiptFund column.
    ReceiptFundFld = SettledFundFld = AddMoneyField(QStringLiteral("ReceiptFund"), QStringLiteral("收款"));
    DiscountFundFld = AddMoneyField(QStringLiteral("DiscountFund"), QStringLiteral("折扣"));
    BalanceFundFld = AddMoneyField(QStringLiteral("BalanceFund"), QStringLiteral("结余"));
    CreateDataSet();
}

// PostEdits runs before any condition field is read. The statement starts its filters with "where
// 1=1", so the clauses from where.AndText can follow it even when none are set. Ordering by Id
// after BizDate keeps same-day sales in a fixed order.
void TSaleGathering::Open() {
    TSaleCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    c.AddHeaderClauses(where);
    AddBillId(where, c.xBillIdFld);
    // The sale header has no district, so the filter goes through its customer. The escape clause
    // makes the backslash the LIKE escape character for the pattern LikeStartsWith builds from the
    // code.
    if (TextSet(c.xDistCodeFld))
        where.Add(QStringLiteral("m.ClientId in (select c.Id from client c inner join districts l on "
                                 "l.Id=c.DistrictId where l.Code like :DistCode escape '\\')"),
                  QStringLiteral("DistCode"), LikeStartsWith(c.xDistCodeFld->AsString()));
    AddTextContains(where, QStringLiteral("m.[Note]"), c.xNoteFld);
    // Goods filters check the sale's lines in saledl, here by item, class, code, lookup id and
    // name; TSaleSet passes only the last three.
    AddGoodsClauses(where, QStringLiteral("saledl"), c.xWareIdFld, c.xWareClassIdFld, c.xWareCodeFld,
                    c.xWareLookIdFld, c.xWareNameFld);
    // The NOT IN form skips null SaleIds because a single null in a NOT IN list makes the test
    // unknown for every sale, and then no row would be returned.
    if (ValueSet(c.xSalemancutIfFld))
        where.Add(c.xSalemancutIfFld->AsBoolean()
                      ? QStringLiteral("m.Id in (select SaleId from salemancutdl)")
                      : QStringLiteral("m.Id not in (select SaleId from salemancutdl where SaleId is not null)"));
    // The quantity is signed like the amounts, so that a return reads as one.
    Fill(QStringLiteral("select m.Id, m.Code, m.BizDate, m.HouseId, h.Name as HouseName, m.ClientId, c.Name as "
                        "ClientName, m.SalemanId, e.Name as SalemanName, m.TypeId, t.Name as TypeName, "
                        "t.Sign*m.ShldFund1 as ShldFund, m.[Note], t.Sign*(select sum(x.Qty) from saledl x where "
                        "x.MastId=m.Id) as Qtyt, z.Name as BizhongName, t.Sign*m.RecpFund1 as XianJieFund from "
                        "(((((sale m left join saletype t on m.TypeId=t.Id) left join employee e on e.Id=m.SalemanId) "
                        "left join warehouse h on h.Id=m.HouseId) left join client c on c.Id=m.ClientId) left join "
                        "bizhong z on z.Id=m.BizhongId) where 1=1") +
             where.AndText() + QStringLiteral(" order by m.BizDate, m.Id"),
         where.Params(), {QStringLiteral("receiptdl"), QStringLiteral("receipt"), QStringLiteral("SaleId"),
                          QStringLiteral("dlRecFund")});
}
