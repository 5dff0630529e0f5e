#include "TBuyBillSums.h"

#include "TTradeDetails.h"

TBuyBillSums::TBuyBillSums() {
    const TDocumentColumns document = AddDocumentColumns(*this, QStringLiteral("BillId"), true, 50);
    IdFld = document.IdFld;
    CodeFld = document.CodeFld;
    BizDateFld = document.BizDateFld;
    AddField<TIntegerField>(QStringLiteral("SupplierId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("SupplierName"), QStringLiteral("供货商"), true, 50);
    AddField<TIntegerField>(QStringLiteral("BuymanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("BuymanName"), QStringLiteral("采购员"), true, 30);
    AddField<TIntegerField>(QStringLiteral("TypeId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), true, 20);
    RecpFundFld = AddField<TFloatField>(QStringLiteral("RecpFund"), QStringLiteral("现付"));
    AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
    DetailCountFld = AddField<TIntegerField>(QStringLiteral("DetailCount"), QStringLiteral("种数"));
    QtyFld = AddField<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"));
    QtyFld->DisplayFormat = QStringLiteral("0.######");
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    FundFld->DisplayFormat = QStringLiteral("0.##");
}

int TBuyBillSums::Open() {
    m_condition.PostEdits();
    TWhereBuilder where;
    m_condition.AddLineClauses(where);
    return TQuerySet::Open(
        QStringLiteral("select m.Id, m.Code, m.BizDate, m.HouseId, h.Name as HouseName, m.ClientId as SupplierId, "
                       "s.Name as SupplierName, m.BuymanId, e.Name as BuymanName, m.TypeId, t.Name as TypeName, "
                       "t.Sign*m.RecpFund as RecpFund, m.[Note], count(*) as DetailCount, sum(t.Sign*d.Qty) as Qty, "
                       "sum(t.Sign*d.Qty*d.Price) as Fund from ((") +
            TBuyCondition::LinesFrom() +
            QStringLiteral(" left join supplier s on s.Id=m.ClientId) left join employee e on e.Id=m.BuymanId) left "
                           "join warehouse h on h.Id=m.HouseId where 1=1") +
            where.AndText() +
            QStringLiteral(" group by m.Id, m.Code, m.BizDate, m.HouseId, h.Name, m.ClientId, s.Name, m.BuymanId, "
                           "e.Name, m.TypeId, t.Name, t.Sign*m.RecpFund, m.[Note] order by m.BizDate, m.Id"),
        where.Params());
}
