/*
 * Lists sale document headers for the condition: every header column, plus the warehouse, customer
 * contact, salesman, currency, type and cash-account names, ordered by business date and then Id.
 * The amount in capitals is computed after the query, and only when one bill is requested by Id.
 */
#include "TSaleSet.h"

#include "documents/DocumentLists.h"

TSaleSet::TSaleSet() {
    // text adds a visible wide-string field by default; hidden adds an invisible integer, used
    // here for each key column that a joined name belongs to.
    auto text = [this](const char* name, const QString& label, int size, bool visible = true) {
        return AddField<TWideStringField>(QString::fromLatin1(name), label, visible, size);
    };
    auto hidden = [this](const char* name, const QString& label = {}) {
        return AddField<TIntegerField>(QString::fromLatin1(name), label, false);
    };
    IdFld = hidden("Id", QStringLiteral("编号"));
    CodeFld = text("Code", QStringLiteral("单号"), 20);
    BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    HouseIdFld = hidden("HouseId");
    text("HouseName", QStringLiteral("仓库"), 50);
    ClientIdFld = hidden("ClientId");
    text("ClientName", QStringLiteral("客户"), 50);
    text("ClientLinkman", QStringLiteral("联系人"), 30);
    text("ClientAddr", QStringLiteral("客户地址"), 50);
    text("ClientTel", QStringLiteral("客户电话"), 50);
    text("ClientTaxId", QStringLiteral("客户税号"), 50);
    SalemanIdFld = hidden("SalemanId");
    text("SalemanName", QStringLiteral("业务员"), 30);
    TypeIdFld = hidden("TypeId");
    text("TypeName", QStringLiteral("类别"), 20);
    TaxRateFld = AddField<TIntegerField>(QStringLiteral("TaxRate"), QStringLiteral("税率(%)"));
    BizhongIdFld = hidden("BizhongId");
    text("BizhongName", QStringLiteral("币种"), 20);
    BizhongRateFld = AddField<TFloatField>(QStringLiteral("BizhongRate"), QStringLiteral("汇率"));
    ShldFundFld = AddField<TCurrencyField>(QStringLiteral("ShldFund"), QStringLiteral("折后货款"));
    RecpFundFld = AddField<TCurrencyField>(QStringLiteral("RecpFund"), QStringLiteral("现结金额"));
    RecpBankIdFld = hidden("RecpBankId");
    text("RecpBankName", QStringLiteral("现结账户"), 30);
    BillmanFld = text("Billman", QStringLiteral("制单人"), 20);
    BillTimeFld = AddField<TDateTimeField>(QStringLiteral("BillTime"), QStringLiteral("制单时间"));
    CheckmanFld = text("Checkman", QStringLiteral("审核人"), 20);
    CheckTimeFld = AddField<TDateTimeField>(QStringLiteral("CheckTime"), QStringLiteral("审核时间"));
    NoteFld = text("Note", QStringLiteral("备注"), 50);
    // Hidden, and selected empty as '' ShldFundCn; only Open fills it, from ShldFund1.
    ShldFundCnFld = text("ShldFundCn", QStringLiteral("金额(大写)"), 50, false);
    ShldFund1Fld = AddField<TFloatField>(QStringLiteral("ShldFund1"), QStringLiteral("折后货款"));
    RecpFund1Fld = AddField<TFloatField>(QStringLiteral("RecpFund1"), QStringLiteral("现结金额"));
}

// The bill code and note filters match text contained in the column. The bill id filter also
// decides whether the capitals are filled below.
int TSaleSet::Open() {
    TSaleCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    c.AddHeaderClauses(where);
    AddTextContains(where, QStringLiteral("m.Code"), c.xBillCodeFld);
    AddBillId(where, c.xBillIdFld);
    AddTextContains(where, QStringLiteral("m.[Note]"), c.xNoteFld);
    // Goods filters here take only code, lookup id and name, checked against the sale's lines in
    // saledl.
    AddGoodsClauses(where, QStringLiteral("saledl"), c.xWareCodeFld, c.xWareLookIdFld, c.xWareNameFld);

    // All joins are left joins, so a header keeps its row when its warehouse, customer, salesman,
    // currency, type or bank is missing. "select m.*" supplies the header columns such as
    // ShldFund1 and RecpFund1.
    const int rows = TQuerySet::Open(
        QStringLiteral("select m.*, h.Name as HouseName, u.Name as ClientName, u.Linkman as ClientLinkman, u.Tel as "
                       "ClientTel, u.TaxId as ClientTaxId, u.Addr as ClientAddr, e.Name as SalemanName, b.Name as "
                       "BizhongName, t.Name as TypeName, k.Name as RecpBankName, '' as ShldFundCn  from ((((((sale m "
                       "left join warehouse h on h.Id=m.HouseId) left join client u on u.Id=m.ClientId) left join "
                       "employee e on e.Id=m.SalemanId) left join bizhong b on b.Id=m.BizhongId) left join saletype t "
                       "on t.Id=m.TypeId) left join fn_bank k on k.Id=m.RecpBankId)") +
            where.Text() + QStringLiteral(" order by m.BizDate, m.Id "),
        where.Params());
    // The amount in capitals is for the printed bill only: a list of every document would
    // spend a third of its opening on words nobody reads.
    if (ValueSet(c.xBillIdFld)) FillAmountInCapitals(m_dataSet.get(), ShldFund1Fld, ShldFundCnFld);
    return rows;
}
