/*
 * Sums each partner's movements for the side in one union query over the trade, other-document and
 * settlement tables. Each branch is grouped by client, fills its own columns and puts zeros in the
 * rest. Calc must run before Fetch, which reads only the hash that Calc fills.
 */
#include "TPeriodCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QSqlQuery>

void TPeriodCalc::Calc(const QDate& first, const QDate& last) {
    const TFinanceSide& s = SideOf(m_side);
    const QString range =
        QStringLiteral("m.BizDate>=%1 and m.BizDate<=%2").arg(Database.DateToSql(first), Database.DateToSql(last));
    // One pass over each table, a column per kind: the goods documents by type with what was
    // paid on the spot, the other receivables (payables), the settlements.
    const QString sql =
        QStringLiteral(
            "select m.ClientId, sum(case when m.TypeId=1 then m.ShldFund else 0 end), sum(case when m.TypeId=2 then "
            "m.ShldFund else 0 end), sum(case when m.RecpFund>0 then t.Sign*m.RecpFund else 0 end), 0, 0, 0 from %1 m "
            "left join %2 t on t.Id=m.TypeId where %6 group by m.ClientId union all select m.ClientId, 0, 0, 0, "
            "sum(m.Sign*m.Fund), 0, 0 from %3 m where %6 group by m.ClientId union all select m.ClientId, 0, 0, "
            "sum(m.Sign*(m.%5+m.OtherFund)), 0, sum(m.Sign*m.DisFund), sum(m.Sign*m.Prefund) from %4 m where %6 group "
            "by m.ClientId")
            .arg(s.Trade, s.TradeType, s.Should, s.Settle, s.Settled, range);
    // Each Calc replaces the previous period's sums.
    m_sums.clear();
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) {
        // Rows without a client are dropped.
        if (q.value(0).isNull()) continue;
        auto found = m_sums.find(q.value(0).toInt());
        if (found == m_sums.end()) found = m_sums.insert(q.value(0).toInt(), TPeriodSums{});
        // A client appears in up to three rows, one per branch, so the values add up into one
        // array.
        for (int kind = 0; kind < KindCount; ++kind) (*found)[kind] += q.value(1 + kind).toDouble();
    }
}

TPeriodSums TPeriodCalc::Fetch(int partnerId) const {
    TPeriodSums sums = m_sums.value(partnerId, TPeriodSums{});
    for (double& value : sums) value = RoundFloat(value, 2);
    return sums;
}
