#include "TPeriodCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QSqlQuery>

void TPeriodCalc::Calc(const QDate& first, const QDate& last) {
    const TFinanceSide& s = SideOf(m_side);
    const QString range = QStringLiteral("BizDate>=%1 and BizDate<=%2").arg(Database.DateToSql(first), Database.DateToSql(last));
    const QString sql =
        QStringLiteral(
            "select ClientId, 0 as KindId, sum(ShldFund) from %1 where TypeId=1 and %6 group by ClientId union all "
            "select ClientId, 1, sum(ShldFund) from %1 where TypeId=2 and %6 group by ClientId union all select "
            "m.ClientId, 2, sum(t.Sign*m.RecpFund) from %1 m, %2 t where m.TypeId=t.Id and m.RecpFund>0 and m.%6 group "
            "by m.ClientId union all select ClientId, 3, sum(Sign*Fund) from %3 where %6 group by ClientId union all "
            "select ClientId, 2, sum(Sign*(%5+OtherFund)) from %4 where %6 group by ClientId union all select ClientId, "
            "4, sum(Sign*DisFund) from %4 where %6 group by ClientId union all select ClientId, 5, sum(Sign*Prefund) "
            "from %4 where %6 group by ClientId")
            .arg(s.Trade, s.TradeType, s.Should, s.Settle, s.Settled, range);
    m_sums.clear();
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) {
        if (q.value(0).isNull()) continue;
        auto found = m_sums.find(q.value(0).toInt());
        if (found == m_sums.end()) found = m_sums.insert(q.value(0).toInt(), TPeriodSums{});
        (*found)[q.value(1).toInt()] += q.value(2).toDouble();
    }
}

TPeriodSums TPeriodCalc::Fetch(int partnerId) const {
    TPeriodSums sums = m_sums.value(partnerId, TPeriodSums{});
    for (double& value : sums) value = RoundFloat(value, 2);
    return sums;
}
