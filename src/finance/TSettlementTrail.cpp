/*
 * Lists the settlement history of one sale or purchase document with a single union query, whose
 * table and column names come from the side's description, and copies each result row into a
 * TTrailRow.
 */
#include "TSettlementTrail.h"

#include "core/TDatabase.h"

#include <QSqlQuery>

QList<TTrailRow> TSettlementTrail::Query(int documentId) const {
    const TFinanceSide& s = SideOf(m_side);
    // The first branch gives at most the document's own row: its on-the-spot amount signed by its
    // type's Sign, with no discount. The second gives one row per settlement line naming the
    // document, with amount and discount signed by that settlement's Sign. Ordering by columns 7,
    // 1 and 8 groups rows by bill type, then by date and Id. Both %10 placeholders take the last
    // arg.
    const QString sql =
        QStringLiteral(
            "select m.BizDate as Recdate, m.Code as BillCode, t.Sign*m.RecpFund1 as Recfund, k.Name as Recbank, 0.0 as "
            "Disfund, e.Name as Handman, %1 as BillType, m.Id as BillId from ((%2 m left join fn_bank k on "
            "k.Id=m.RecpBankId) left join employee e on e.Id=m.%3) left join %4 t on t.Id=m.TypeId where m.RecpBankId "
            "is not null and m.Id=%10 union all select m.BizDate, m.Code, m.Sign*d.%5, k.Name, m.Sign*d.dlDisFund, "
            "e.Name, %6, m.Id from ((%7 d inner join %8 m on m.Id=d.MastId) left join fn_bank k on k.Id=m.BankId) left "
            "join employee e on e.Id=m.HandmanId where d.%9=%10 order by 7, 1, 8")
            .arg(s.TradeBillType)
            .arg(s.Trade, s.TradePerson, s.TradeType, s.LineSettled)
            .arg(s.SettleBillType)
            .arg(s.SettleLines, s.Settle, s.DocumentId)
            .arg(documentId);
    QList<TTrailRow> rows;
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();)
        rows << TTrailRow{.Recdate = TDatabase::ToDateTime(q.value(0)),
                          .BillCode = q.value(1).toString(),
                          .Recbank = q.value(3).toString(),
                          .Handman = q.value(5).toString(),
                          .Recfund = q.value(2).toDouble(),
                          .Disfund = q.value(4).toDouble(),
                          .BillType = q.value(6).toInt(),
                          .BillId = q.value(7).toInt()};
    return rows;
}
