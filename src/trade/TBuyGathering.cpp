/*
 * Lists the settlement of purchase documents. Each row holds a header's signed amount and
 * on-the-spot payment, plus the payment, discount and balance columns that the base fills from
 * later payment lines. The constructor defines the fields and then creates the data set. Open
 * builds the clauses from the condition and calls Fill with the statement and the names of the
 * payment tables.
 */
#include "TBuyGathering.h"
#include "core/LikePattern.h"

#include "documents/DocumentLists.h"

TBuyGathering::TBuyGathering() {
    IdFld = AddFieldDef<TIntegerField>(QStringLiteral("Id"), QStringLiteral("BillId"), TFieldType::Integer);
    CodeFld = AddFieldDef<TWideStringField>(QStringLiteral("Code"), QStringLiteral("单号"), TFieldType::WideString, true, 20);
    BizDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"), TFieldType::DateTime);
    AddFieldDef<TIntegerField>(QStringLiteral("HouseId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("HouseName"), QStringLiteral("仓库"), TFieldType::WideString, true, 30);
    AddFieldDef<TIntegerField>(QStringLiteral("SupplierId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("SupplierName"), QStringLiteral("供应商"), TFieldType::WideString, true, 50);
    AddFieldDef<TIntegerField>(QStringLiteral("BuymanId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("BuymanName"), QStringLiteral("采购员"), TFieldType::WideString, true, 30);
    AddFieldDef<TIntegerField>(QStringLiteral("TypeId"), {}, TFieldType::Integer, false);
    AddFieldDef<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类型"), TFieldType::WideString, true, 30);
    AddFieldDef<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), TFieldType::WideString, true, 50);
    AddFieldDef<TWideStringField>(QStringLiteral("BizhongName"), QStringLiteral("币种"), TFieldType::WideString, true, 30);
    ShldFundFld = AddMoneyField(QStringLiteral("ShldFund"), QStringLiteral("金额"));
    XianJieFundFld = AddMoneyField(QStringLiteral("XianJieFund"), QStringLiteral("现付"));
    // The same field serves as the base's SettledFundFld, the settled amount that the shared code
    // writes.
    PaymentFundFld = SettledFundFld = AddMoneyField(QStringLiteral("PaymentFund"), QStringLiteral("付款"));
    DiscountFundFld = AddMoneyField(QStringLiteral("DiscountFund"), QStringLiteral("折扣"));
    BalanceFundFld = AddMoneyField(QStringLiteral("BalanceFund"), QStringLiteral("结余"));
    // Comes after every field definition, so the data set has all the columns.
    CreateDataSet();
}

void TBuyGathering::Open() {
    TBuyCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    c.AddHeaderClauses(where);
    AddBillId(where, c.xBillIdFld);
    // A document matches when its header note, or the note of any of its lines, contains the text.
    // The line subquery uses its own parameter, xNote2, which is given the same contains pattern.
    if (TextSet(c.xNoteFld)) {
        where.AddContains(QStringLiteral("(m.[Note] like :xNote escape '\\' or m.Id in (select MastId from buydl "
                                         "where dlNote like :xNote2 escape '\\'))"),
                          QStringLiteral("xNote"), c.xNoteFld->AsString());
        where.AddParam(QStringLiteral("xNote2"), LikeContains(c.xNoteFld->AsString()));
    }
    // Given the line table buydl, the goods filters test the document's lines and not its header.
    AddGoodsClauses(where, QStringLiteral("buydl"), c.xWareIdFld, c.xWareClassIdFld, c.xWareCodeFld,
                    c.xWareLookIdFld, c.xWareNameFld);
    // The amounts are in the document's currency (ShldFund1, RecpFund1) and are signed by the
    // type, so a return counts negative. The last argument names the payment line table, its
    // header table, the column that links a payment line to the purchase, and the paid amount
    // column. The base gathers PaymentFund from these.
    Fill(QStringLiteral("select m.Id, m.Code, m.BizDate, m.HouseId, h.Name as HouseName, m.ClientId as SupplierId, "
                        "s.Name as SupplierName, m.BuymanId, e.Name as BuymanName, m.TypeId, t.Name as TypeName, "
                        "t.Sign*m.ShldFund1 as ShldFund, m.[Note], z.Name as BizhongName, t.Sign*m.RecpFund1 as "
                        "XianJieFund from (((((buy m left join buytype t on t.Id=m.TypeId) left join employee e on "
                        "e.Id=m.BuymanId) left join supplier s on s.Id=m.ClientId) left join warehouse h on "
                        "h.Id=m.HouseId) left join bizhong z on z.Id=m.BizhongId) where 1=1") +
             where.AndText() + QStringLiteral(" order by m.BizDate, m.Id"),
         where.Params(), {QStringLiteral("paymentdl"), QStringLiteral("payment"), QStringLiteral("BuyId"),
                          QStringLiteral("dlPayFund")});
}
