#include "TSaleBillSums.h"

#include "TTradeDetails.h"

TSaleBillSums::TSaleBillSums() {
    const TDocumentColumns document = AddDocumentColumns(*this, QStringLiteral("BillId"), true, 30);
    IdFld = document.IdFld;
    CodeFld = document.CodeFld;
    BizDateFld = document.BizDateFld;
    AddField<TIntegerField>(QStringLiteral("ClientId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("ClientName"), QStringLiteral("客户名称"), true, 50);
    AddField<TIntegerField>(QStringLiteral("SalemanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("SalemanName"), QStringLiteral("业务员"), true, 30);
    AddField<TIntegerField>(QStringLiteral("TypeId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), true, 20);
    ShldFundFld = AddField<TFloatField>(QStringLiteral("ShldFund"), QStringLiteral("实收"));
    AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
    DetailCountFld = AddField<TIntegerField>(QStringLiteral("DetailCount"), QStringLiteral("种数"));
    QtyFld = AddField<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"));
    QtyFld->DisplayFormat = QStringLiteral("0.######");
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    FundFld->DisplayFormat = QStringLiteral("0.##");
    Profit.AddFields(*this);
}

int TSaleBillSums::Open() {
    m_condition.PostEdits();
    TWhereBuilder where;
    m_condition.AddLineClauses(where);
    const int rows = TQuerySet::Open(
        QStringLiteral("select m.Id, m.Code, m.BizDate, m.HouseId, h.Name as HouseName, m.ClientId, c.Name as "
                       "ClientName, m.SalemanId, e.Name as SalemanName, m.TypeId, t.Name as TypeName, "
                       "t.Sign*m.ShldFund as ShldFund, m.[Note], count(*) as DetailCount, sum(t.Sign*d.Qty) as Qty, "
                       "sum(t.Sign*d.Qty*d.Price) as Fund, ") +
            TSaleProfit::Columns() + QStringLiteral(" from (") + TSaleCondition::LinesFrom() +
            QStringLiteral(" left join employee e on e.Id=m.SalemanId) left join warehouse h on h.Id=m.HouseId "
                           "where 1=1") +
            where.AndText() +
            QStringLiteral(" group by m.Id, m.Code, m.BizDate, m.HouseId, h.Name, m.ClientId, c.Name, m.SalemanId, "
                           "e.Name, m.TypeId, t.Name, t.Sign*m.ShldFund, m.[Note] order by m.BizDate, m.Id"),
        where.Params());
    Profit.Fill(m_dataSet.get(), FundFld);
    return rows;
}
