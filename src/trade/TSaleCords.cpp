/*
 * Lists the matching sale lines one by one with their signed quantity, amount and cost, their
 * month, and the keys of goods item, warehouse, salesman, customer, category code and district
 * code. The constructor defines fields named like the select's columns. Open posts the condition,
 * adds clauses through AddClauses, and reads from From().
 */
#include "TSaleCords.h"

TSaleCords::TSaleCords() {
    BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), {});
    Qty1Fld = AddField<TFloatField>(QStringLiteral("Qty1"), {});
    FundFld = AddField<TCurrencyField>(QStringLiteral("Fund"), {});
    CostFld = AddField<TCurrencyField>(QStringLiteral("Cost"), {});
    // Filled from the dialect's Month of m.BizDate.
    MonthxFld = AddField<TIntegerField>(QStringLiteral("Monthx"), QStringLiteral("Month"));
    WareIdFld = AddField<TIntegerField>(QStringLiteral("WareId"), {});
    HouseIdFld = AddField<TIntegerField>(QStringLiteral("HouseId"), {});
    SalemanIdFld = AddField<TIntegerField>(QStringLiteral("SalemanId"), {});
    ClientIdFld = AddField<TIntegerField>(QStringLiteral("ClientId"), {});
    WarecataCodeFld = AddField<TWideStringField>(QStringLiteral("WarecataCode"), {}, true, 50);
    DistCodeFld = AddField<TWideStringField>(QStringLiteral("DistCode"), {}, true, 50);
}

int TSaleCords::Open() {
    // Posting first makes the condition's pending edits count.
    m_condition.PostEdits();
    TWhereBuilder where;
    AddClauses(where);
    // The cost is signed by t.Sign like quantity and amount. Ordering by dlId keeps lines of the
    // same day in a fixed order.
    return TQuerySet::Open(
        QStringLiteral("select m.BizDate, t.Sign*d.Qty as Qty1, t.Sign*d.Qty*d.Price as Fund, t.Sign*d.Cost as Cost, "
                       "%1 as Monthx, d.WareId, m.HouseId, m.SalemanId, m.ClientId, a.Code as WarecataCode, l.Code as "
                       "DistCode from %2 where 1=1%3 order by m.BizDate, d.dlId")
            .arg(Connection().Dialect().Month(QStringLiteral("m.BizDate")), From(), where.AndText()),
        where.Params());
}
