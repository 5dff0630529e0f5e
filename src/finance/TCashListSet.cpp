/*
 * Defines the list datasets for other income, expenses and bank transfers. Each constructor
 * declares its own fields between the common head and tail fields. Select gives the base statement
 * with the names joined in. Calculate fills the amount-in-capitals column after opening. The
 * income/expense template is instantiated here for both kinds, matching the extern declarations.
 */
#include "TCashListSet.h"

#include "documents/DocumentLists.h"

template <TMoneyKind K> TMoneySet<K>::TMoneySet() {
    AddHeadFields();
    // Each hidden Id sits beside the text column with its joined name, which is what is shown.
    ItemIdFld = Hidden(QStringLiteral("ItemId"));
    Text(QStringLiteral("ItemName"), QStringLiteral("项目"), 30);
    BankIdFld = Hidden(QStringLiteral("BankId"));
    Text(QStringLiteral("BankName"), QStringLiteral("账户"), 50);
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    ClientIdFld = Hidden(QStringLiteral("ClientId"));
    Text(QStringLiteral("ClientName"), QStringLiteral("单位名称"), 50);
    AddTailFields();
    FundCnCalcFld = Text(QStringLiteral("FundCnCalc"), QStringLiteral("金额(大写)"), 50, false);
}

template <TMoneyKind K> QString TMoneySet<K>::Select() const {
    // An empty FundCnCalc column is selected so the field exists for Calculate to fill. %1 names
    // both the header table and its "_item" table.
    return QStringLiteral("select m.*, i.Name as ItemName, b.Name as BankName, c.Name as ClientName, e.Name as "
                          "HandmanName, '' as FundCnCalc from (((%1 m left join %1_item i on i.Id=m.ItemId) left join "
                          "fn_bank b on b.Id=m.BankId) left join client c on c.Id=m.ClientId) left join employee e on "
                          "e.Id=m.HandmanId")
        .arg(TMoneyTraits<K>::Kind().HeaderTable);
}

template <TMoneyKind K> void TMoneySet<K>::Calculate() {
    // Capitals are filled only when the list holds a single document, since they are meant for
    // printing it.
    if (OneDocument()) FillAmountInCapitals(m_dataSet.get(), FundFld, FundCnCalcFld);
}

template class TMoneySet<TMoneyKind::Income>;
template class TMoneySet<TMoneyKind::Outlay>;

int TOutlaySet::Query() {
    // Pending edits in the condition fields are posted first, so the clauses see the values just
    // typed.
    m_outlayWhere.PostEdits();
    TWhereBuilder where;
    m_outlayWhere.AddClauses(where);
    const int rows = TRecordSet::Open(Select() + where.Text() + QStringLiteral(" order by m.BizDate, m.Id"), where.Params());
    Calculate();
    return rows;
}

void TOutlaySet::Calculate() {
    // Here the capitals depend on a document Id being set in the expense conditions, not on
    // OneDocument.
    if (ValueSet(m_outlayWhere.BillIdFld)) FillAmountInCapitals(m_dataSet.get(), FundFld, FundCnCalcFld);
}

TBnkTransferSet::TBnkTransferSet() {
    AddHeadFields();
    // Only the label of the shared code field changes; its column stays the same.
    CodeFld->DisplayLabel = QStringLiteral("手工单号");
    InIdFld = Hidden(QStringLiteral("InId"));
    Text(QStringLiteral("InName"), QStringLiteral("存入账户"), 50);
    OutIdFld = Hidden(QStringLiteral("OutId"));
    Text(QStringLiteral("OutName"), QStringLiteral("取出账户"), 50);
    OutFundFld = AddField<TFloatField>(QStringLiteral("OutFund"), QStringLiteral("取出金额"));
    InFundFld = AddField<TFloatField>(QStringLiteral("InFund"), QStringLiteral("存入金额"));
    AddTailFields();
    FundCnCalcFld = Text(QStringLiteral("FundCnCalc"), QStringLiteral("金额(大写)"), 50, false);
}

QString TBnkTransferSet::Select() const {
    return QStringLiteral("select m.*, b1.Name as InName, b2.Name as OutName, e.Name as HandmanName, '' as FundCnCalc "
                          "from ((fn_bnktransfer m left join fn_bank b1 on b1.Id=m.InId) left join fn_bank b2 on "
                          "b2.Id=m.OutId) left join employee e on e.Id=m.HandmanId");
}

void TBnkTransferSet::Calculate() {
    // A transfer's capitals spell out the amount taken out, not the amount put in.
    if (OneDocument()) FillAmountInCapitals(m_dataSet.get(), OutFundFld, FundCnCalcFld);
}
