/*
 * Builds the settlement-trail grid and fills it for one document. The column captions begin with
 * 收款 or 付款 by side. Query empties the set and appends one record per TSettlementTrail row, in the
 * constructor's field order.
 */
#include "TTrailSet.h"

template <TSide S> TTrailSet<S>::TTrailSet() {
    const QString money = S == TSide::Receivable ? QStringLiteral("收款") : QStringLiteral("付款");
    // Shared helper for the text columns, so each one needs only a name, a caption and a size.
    auto text = [this](const char* name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    AddFieldDef<TDateTimeField>(QStringLiteral("Recdate"), money + QStringLiteral("日期"), TFieldType::DateTime);
    text("BillCode", money + QStringLiteral("单号"), 50);
    text("Recbank", money + QStringLiteral("账户"), 50);
    RecfundFld = AddFieldDef<TFloatField>(QStringLiteral("Recfund"), money + QStringLiteral("金额"), TFieldType::Float);
    DisfundFld = AddFieldDef<TFloatField>(QStringLiteral("Disfund"), QStringLiteral("本次折让"), TFieldType::Float);
    text("Handman", QStringLiteral("经手人"), 30);
    // BillType and BillId get no caption and pass false where the text columns pass true.
    BillTypeFld = AddFieldDef<TIntegerField>(QStringLiteral("BillType"), {}, TFieldType::Integer, false);
    BillIdFld = AddFieldDef<TIntegerField>(QStringLiteral("BillId"), {}, TFieldType::Integer, false);
    CreateDataSet();
}

template <TSide S> int TTrailSet<S>::Query(int documentId) {
    TDataSet* set = m_dataSet.get();
    // Controls stay disabled while the set is emptied and refilled, so bound views update once, at
    // EnableControls.
    set->DisableControls();
    set->EmptyDataSet();
    for (const TTrailRow& r : TSettlementTrail(S).Query(documentId))
        set->AppendRecord({r.Recdate, r.BillCode, r.Recbank, r.Recfund, r.Disfund, r.Handman, r.BillType, r.BillId});
    set->First();
    set->EnableControls();
    // A document with no trail rows returns 0.
    return set->RecordCount();
}

template class TTrailSet<TSide::Receivable>;
template class TTrailSet<TSide::Payable>;
