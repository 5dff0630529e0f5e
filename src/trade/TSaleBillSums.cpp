/*
 * Lists sale documents with the sums of their lines that match the condition, then adds profit
 * figures. The constructor gives the shared base the sale column names and labels, and adds the
 * profit fields. Open posts the condition, builds the line clauses, runs one grouped query over
 * LinesFrom(), then has Profit fill its columns from the fetched rows using Fund.
 */
#include "TSaleBillSums.h"

TSaleBillSums::TSaleBillSums()
    : TTradeBillSums({.Partner = QStringLiteral("Client"),
                      .PartnerLabel = QStringLiteral("客户名称"),
                      .Person = QStringLiteral("Saleman"),
                      .PersonLabel = QStringLiteral("业务员"),
                      .Paid = QStringLiteral("ShldFund"),
                      .PaidLabel = QStringLiteral("实收"),
                      .HouseSize = 30}) {
    Profit.AddFields(*this);
}

int TSaleBillSums::Open() {
    // Posting first makes pending edits of the condition record take part in the clauses.
    m_condition.PostEdits();
    TWhereBuilder where;
    m_condition.AddLineClauses(where);
    // count(*) counts only matching lines, so a document with no matching line has no row. The
    // signed ShldFund appears in the group by because it is not aggregated.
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
    // This runs after Open because Fill works on the rows already fetched into the set.
    Profit.Fill(m_dataSet.get(), FundFld);
    return rows;
}
