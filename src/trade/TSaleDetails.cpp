/*
 * Lists sale detail lines: the header's warehouse, customer and salesman beside the line columns
 * from TradeDetailColumns, filtered by the condition's line clauses and opened through OpenDetails
 * with the condition's Top and date-order settings.
 */
#include "TSaleDetails.h"

#include "core/LikePattern.h"
#include "documents/DocumentLists.h"

TSaleDetails::TSaleDetails() {
    AddHeaderFields();
    ClientIdFld = AddField<TIntegerField>(QStringLiteral("ClientId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("ClientName"), QStringLiteral("客户名称"), true, 50);
    SalemanIdFld = AddField<TIntegerField>(QStringLiteral("SalemanId"), {}, false);
    AddField<TWideStringField>(QStringLiteral("SalemanName"), QStringLiteral("业务员"), true, 30);
    AddLineFields();
}

int TSaleDetails::Open() {
    TSaleCondition& c = m_condition;
    c.PostEdits();
    TWhereBuilder where;
    c.AddLineClauses(where);
    // The inner joins keep only lines that have both a sale header and a sale type. Customer,
    // warehouse, salesman, goods, district and category are left joins, so a missing one leaves
    // its name empty. The district is reached through the customer.
    return OpenDetails(
        QStringLiteral("m.Id, m.Code, m.BizDate, m.HouseId, h.Name as HouseName, m.ClientId, c.Name as ClientName, "
                       "m.SalemanId, e.Name as SalemanName, ") +
            TradeDetailColumns(),
        QStringLiteral("((((((((sale m inner join saledl d on m.Id=d.MastId) inner join saletype t on m.TypeId=t.Id) "
                       "left join client c on c.Id=m.ClientId) left join warehouse h on h.Id=m.HouseId) left join "
                       "employee e on e.Id=m.SalemanId) left join ware w on w.Id=d.WareId) left join districts l on "
                       "l.Id=c.DistrictId) left join wareclass a on a.Id=w.ClassId)"),
        where, c.xTopFld->AsInteger(), c.xOrderByDateDescFld->AsBoolean());
}
