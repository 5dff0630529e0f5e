/*
 * Lists purchase headers with the names of their warehouse, supplier, buyer, currency, type and
 * account. The constructor defines the fields. Open filters by the header clauses, code and note
 * text, bill id and goods, and fills the amount in capitals only when a single bill is asked for.
 */
#include "TBuySet.h"

#include "documents/DocumentLists.h"

TBuySet::TBuySet() {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("ID"), false);
    CodeFld = AddField<TWideStringField>(QStringLiteral("Code"), QStringLiteral("单号"), true, 20);
    BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    HouseIdFld = AddField<TIntegerField>(QStringLiteral("HouseId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("HouseName"), QStringLiteral("仓库"), true, 50);
    SupplierIdFld = AddField<TIntegerField>(QStringLiteral("SupplierId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("SupplierName"), QStringLiteral("供应商"), true, 50);
    BuymanIdFld = AddField<TIntegerField>(QStringLiteral("BuymanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("BuymanName"), QStringLiteral("采购员"), true, 30);
    TypeIdFld = AddField<TIntegerField>(QStringLiteral("TypeId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), true, 20);
    // An integer percentage.
    TaxRateFld = AddField<TIntegerField>(QStringLiteral("TaxRate"), QStringLiteral("税率(%)"));
    BizhongIdFld = AddField<TIntegerField>(QStringLiteral("BizhongId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("BizhongName"), QStringLiteral("币种"), true, 20);
    BizhongRateFld = AddField<TFloatField>(QStringLiteral("BizhongRate"), QStringLiteral("汇率"));
    ShldFundFld = AddField<TFloatField>(QStringLiteral("ShldFund"), QStringLiteral("本币折后"));
    RecpFundFld = AddField<TFloatField>(QStringLiteral("RecpFund"), QStringLiteral("本币现结"));
    RecpBankIdFld = AddField<TIntegerField>(QStringLiteral("RecpBankId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("RecpBankName"), QStringLiteral("现结账户"), true, 30);
    BillmanFld = AddField<TWideStringField>(QStringLiteral("Billman"), QStringLiteral("制单人"), true, 20);
    BillTimeFld = AddField<TDateTimeField>(QStringLiteral("BillTime"), QStringLiteral("制单时间"));
    CheckmanFld = AddField<TWideStringField>(QStringLiteral("Checkman"), QStringLiteral("审核人"), true, 20);
    CheckTimeFld = AddField<TDateTimeField>(QStringLiteral("CheckTime"), QStringLiteral("审核时间"));
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
    // Selected as an empty text and filled afterwards in Open.
    ShldFundCnFld = AddField<TWideStringField>(QStringLiteral("ShldFundCn"), QStringLiteral("金额(大写)"), false, 50);
    ShldFund1Fld = AddField<TFloatField>(QStringLiteral("ShldFund1"), QStringLiteral("折后货款"));
    RecpFund1Fld = AddField<TFloatField>(QStringLiteral("RecpFund1"), QStringLiteral("现结金额"));
}

int TBuySet::Open() {
    TBuyCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    c.AddHeaderClauses(where);
    // Unlike the settlement list, this list matches the note against the header note only.
    AddTextContains(where, QStringLiteral("m.Code"), c.xBillCodeFld);
    AddTextContains(where, QStringLiteral("m.[Note]"), c.xNoteFld);
    AddBillId(where, c.xBillIdFld);
    // Only the goods code, look-up code and name filters apply here; the condition's goods item
    // and category play no part.
    AddGoodsClauses(where, QStringLiteral("buydl"), c.xWareCodeFld, c.xWareLookIdFld, c.xWareNameFld);

    // The statement has no fixed where clause, so where.Text() supplies the whole clause. ClientId
    // is selected a second time as SupplierId to fill SupplierIdFld.
    const int rows = TQuerySet::Open(
        QStringLiteral("select m.*, m.ClientId as SupplierId, h.Name as HouseName, u.Name as SupplierName, e.Name as "
                       "BuymanName, b.Name as BizhongName, t.Name as TypeName, k.Name as RecpBankName, '' as ShldFundCn  "
                       "from ((((((buy m left join warehouse h on h.Id=m.HouseId) left join supplier u on "
                       "u.Id=m.ClientId) left join employee e on e.Id=m.BuymanId) left join bizhong b on "
                       "b.Id=m.BizhongId) left join buytype t on t.Id=m.TypeId) left join fn_bank k on "
                       "k.Id=m.RecpBankId)") +
            where.Text() + QStringLiteral(" order by m.BizDate, m.Id "),
        where.Params());
    // The amount in capitals is for the printed bill only: a list of every document would
    // spend a third of its opening on words nobody reads.
    if (ValueSet(c.xBillIdFld)) FillAmountInCapitals(m_dataSet.get(), ShldFund1Fld, ShldFundCnFld);
    // The count comes from the query; filling the capitals does not change it.
    return rows;
}
