/*
 * Lists one row per purchase document with its matching lines summed. The constructor gives the
 * shared base the supplier, buyer and on-the-spot column names. Open builds the clauses from the
 * condition and groups the lines under their header.
 */
#include "TBuyBillSums.h"

TBuyBillSums::TBuyBillSums()
    : TTradeBillSums({.Partner = QStringLiteral("Supplier"),
                      .PartnerLabel = QStringLiteral("供货商"),
                      .Person = QStringLiteral("Buyman"),
                      .PersonLabel = QStringLiteral("采购员"),
                      .Paid = QStringLiteral("RecpFund"),
                      .PaidLabel = QStringLiteral("现付"),
                      .HouseSize = 50}) {}

int TBuyBillSums::Open() {
    // Posts pending edits first, so a value still being typed into the condition counts.
    m_condition.PostEdits();
    TWhereBuilder where;
    m_condition.AddLineClauses(where);
    // Quantity, amount and RecpFund are multiplied by the type's Sign, so returns subtract: a
    // return with sign -1 and one line of 5 at 2.00 gives Qty -5 and Fund -10. The where clauses
    // filter lines, so DetailCount counts only matching lines. The group by repeats every column
    // that is not aggregated, the signed RecpFund expression included.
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
