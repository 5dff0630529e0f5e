/*
 * Lists purchase detail lines with their supplier and buyer. The constructor adds the header
 * fields, then the supplier and buyer columns, then the line fields, in that order. Open builds
 * the clauses from the condition and hands the columns, the from clause, the row limit and the
 * order to OpenDetails.
 */
#include "TBuyDetails.h"

#include "documents/DocumentLists.h"

TBuyDetails::TBuyDetails() {
    AddHeaderFields();
    ClientIdFld = AddField<TIntegerField>(QStringLiteral("ClientId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("SupplierName"), QStringLiteral("供货商"), true, 50);
    BuymanIdFld = AddField<TIntegerField>(QStringLiteral("BuymanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("BuymanName"), QStringLiteral("采购员"), true, 30);
    AddLineFields();
}

int TBuyDetails::Open() {
    TBuyCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    c.AddLineClauses(where);
    // Every table is joined, goods item and category included, because AddLineClauses may refer to
    // w and a. The condition's Top and OrderByDateDesc fields give the limit and the order.
    return OpenDetails(
        QStringLiteral("m.Id, m.Code, m.BizDate, m.HouseId, h.Name as HouseName, m.ClientId, s.Name as SupplierName, "
                       "m.BuymanId, e.Name as BuymanName, ") +
            TradeDetailColumns(),
        QStringLiteral("(((((((buy m inner join buydl d on m.Id=d.MastId) inner join buytype t on m.TypeId=t.Id) "
                       "left join supplier s on s.Id=m.ClientId) left join warehouse h on h.Id=m.HouseId) left join "
                       "employee e on e.Id=m.BuymanId) left join ware w on w.Id=d.WareId) left join wareclass a on "
                       "a.Id=w.ClassId)"),
        where, c.xTopFld->AsInteger(), c.xOrderByDateDescFld->AsBoolean());
}
