/*
 * Builds the other-receivable or other-payable document list, with one template for both sides.
 * The side picks the partner name column, the item caption and, through SideOf, the document,
 * partner and item tables. The computed amount-in-capitals field is filled only when one document
 * is shown.
 */
#include "TShouldSet.h"

#include "documents/DocumentLists.h"

namespace {
QString PartnerName(TSide side) {
    return side == TSide::Receivable ? QStringLiteral("ClientName") : QStringLiteral("SupplierName");
}
} // namespace

template <TSide S> TShouldSet<S>::TShouldSet() {
    AddHeadFields();
    // Both sides keep the partner key in the ClientId column. Only the name column (ClientName or
    // SupplierName) and its caption source differ.
    PartnerIdFld = Hidden(QStringLiteral("ClientId"));
    Text(PartnerName(S), QStringLiteral("对方单位"), 50);
    ItemIdFld = Hidden(QStringLiteral("ItemId"));
    Text(QStringLiteral("ItemName"), S == TSide::Receivable ? QStringLiteral("应收项目") : QStringLiteral("应付项目"),
         30);
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    SignFld = AddField<TIntegerField>(QStringLiteral("Sign"), QStringLiteral("方向"));
    AddTailFields();
    // This field is added after the tail fields and is filled by Calculate. The select gives it an
    // empty string, so it holds no value until Calculate fills it.
    FundCnCalcFld = Text(QStringLiteral("FundCnCalc"), QStringLiteral("金额(大写)"), 50, false);
}

template <TSide S> QString TShouldSet<S>::Select() const {
    const TFinanceSide& side = SideOf(S);
    // The partner table is joined on ClientId for either side. The left joins keep a document
    // whose partner, item or handler row is missing, and its name columns come back null.
    return QStringLiteral("select m.*, c.Name as %1, i.Name as ItemName, e.Name as HandmanName, '' as FundCnCalc "
                          "from ((%2 m left join %3 c on c.Id=m.ClientId) left join %4 i on i.Id=m.ItemId) left "
                          "join employee e on e.Id=m.HandmanId")
        .arg(PartnerName(S), side.Should, side.Partner, side.ShouldItem);
}

template <TSide S> void TShouldSet<S>::Calculate() {
    // The capitals text is filled only when OneDocument() holds, so a multi-document list leaves
    // FundCnCalc empty.
    if (OneDocument()) FillAmountInCapitals(m_dataSet.get(), FundFld, FundCnCalcFld);
}

// These explicit instantiations match the extern declarations in the header, so the template
// bodies are compiled only here.
template class TShouldSet<TSide::Receivable>;
template class TShouldSet<TSide::Payable>;
