/*
 * Builds the columns of a purchase or sale list with one row per document. The column names and
 * labels come from TNames, so one constructor serves both kinds. The order is: document, partner,
 * person, type, paid, note, then the line count, quantity and amount.
 */
#include "TTradeBillSums.h"

#include "TTradeDetails.h"

TTradeBillSums::TTradeBillSums(const TNames& n) {
    // Here the document's Id is visible and labelled BillId; the detail lists keep it hidden.
    const TDocumentColumns document = AddDocumentColumns(*this, QStringLiteral("BillId"), true, n.HouseSize);
    IdFld = document.IdFld;
    CodeFld = document.CodeFld;
    BizDateFld = document.BizDateFld;
    AddField<TIntegerField>(n.Partner + QStringLiteral("Id"), {}, false);
    AddField<TWideStringField>(n.Partner + QStringLiteral("Name"), n.PartnerLabel, true, 50);
    AddField<TIntegerField>(n.Person + QStringLiteral("Id"), {}, false);
    AddField<TWideStringField>(n.Person + QStringLiteral("Name"), n.PersonLabel, true, 30);
    AddField<TIntegerField>(QStringLiteral("TypeId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), true, 20);
    PaidFld = AddField<TFloatField>(n.Paid, n.PaidLabel);
    AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
    DetailCountFld = AddField<TIntegerField>(QStringLiteral("DetailCount"), QStringLiteral("种数"));
    QtyFld = AddField<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"));
    // The quantity shows up to six decimals and the amount up to two, with trailing zeros dropped.
    QtyFld->DisplayFormat = QStringLiteral("0.######");
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    FundFld->DisplayFormat = QStringLiteral("0.##");
}
