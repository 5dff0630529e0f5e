/*
 * Builds the receipt or payment list for one side. The constructor declares the columns between
 * the shared head and tail fields. Select joins each settlement header to its partner, bank
 * account and handler. Calculate fills the two computed columns that the query returns only as
 * placeholders. Names and labels are chosen by whether the side is receivable, and the class is
 * instantiated once per side at the end.
 */
#include "TSettlementSet.h"

#include "core/Format.h"
#include "documents/DocumentLists.h"

namespace {
// True only for the receivable side, which takes the customer's column names and labels; any other
// side takes the supplier's.
bool Receiving(TSide side) { return side == TSide::Receivable; }
} // namespace

template <TSide S> TSettlementSet<S>::TSettlementSet() {
    const bool in = Receiving(S);
    AddHeadFields();
    PartnerIdFld = Hidden(in ? QStringLiteral("ClientId") : QStringLiteral("SupplierId"));
    Text(in ? QStringLiteral("ClientName") : QStringLiteral("SupplierName"),
         in ? QStringLiteral("付款单位") : QStringLiteral("单位名称"), 50);
    PrefundFld = AddField<TFloatField>(QStringLiteral("Prefund"), in ? QStringLiteral("预收") : QStringLiteral("预付"));
    OtherFundFld =
        AddField<TFloatField>(QStringLiteral("OtherFund"), in ? QStringLiteral("其他") : QStringLiteral("其他款"));
    SettledFundFld = AddField<TFloatField>(SideOf(S).Settled, in ? QStringLiteral("收到合计") : QStringLiteral("付款合计"));
    DisFundFld = AddField<TFloatField>(QStringLiteral("DisFund"), QStringLiteral("折扣合计"));
    TotalFundCalcFld = AddField<TFloatField>(QStringLiteral("TotalFundCalc"), QStringLiteral("合计"));
    SignFld = AddField<TIntegerField>(QStringLiteral("Sign"), QStringLiteral("方向"));
    BankIdFld = Hidden(QStringLiteral("BankId"));
    Text(QStringLiteral("BankName"), QStringLiteral("账户"), 50);
    AddTailFields();
    TotalFundCnCalcFld = Text(QStringLiteral("TotalFundCnCalc"), QStringLiteral("金额(大写)"), 50, false);
}

template <TSide S> QString TSettlementSet<S>::Select() const {
    const TFinanceSide& side = SideOf(S);
    // The settlement table keeps the partner in ClientId on both sides, so the payable side
    // aliases m.ClientId as SupplierId for its hidden partner field, while the receivable side
    // gets ClientId straight from m.*.
    const QString partner = Receiving(S) ? QStringLiteral("c.Name as ClientName")
                                         : QStringLiteral("m.ClientId as SupplierId, c.Name as SupplierName");
    // TotalFundCalc comes back as 0.0 and TotalFundCnCalc as an empty string so the list has those
    // columns; Calculate overwrites them.
    return QStringLiteral("select m.*, %1, b.Name as BankName, e.Name as HandmanName, 0.0 as TotalFundCalc, '' as "
                          "TotalFundCnCalc from ((%2 m left join %3 c on c.Id=m.ClientId) left join fn_bank b on "
                          "b.Id=m.BankId) left join employee e on e.Id=m.HandmanId")
        .arg(partner, side.Settle, side.Partner);
}

template <TSide S> void TSettlementSet<S>::Calculate() {
    TDataSet* set = m_dataSet.get();
    const int total = TotalFundCalcFld->Index();
    // The discount total is not part of the sum.
    const QList<int> parts{SettledFundFld->Index(), PrefundFld->Index(), OtherFundFld->Index()};
    // Each row's total is settled plus advance plus other money; for example, 0.1 and 0.2 add to
    // 0.30000000000000004 in double and are stored as 0.3.
    for (int row = 0; row < set->RecordCount(); ++row) {
        double sum = 0;
        for (int part : parts) sum += set->CellValue(row, part).toDouble();
        set->SetCellValue(row, total, RoundTo(sum, 2)); // to the cent, as money adds
    }
    // The amount in capitals is filled only when the set shows one document, so in a multi-row
    // list it keeps the empty string from the query.
    if (OneDocument()) FillAmountInCapitals(set, TotalFundCalcFld, TotalFundCnCalcFld);
    set->First();
}

template class TSettlementSet<TSide::Receivable>;
template class TSettlementSet<TSide::Payable>;
