#include "TBalanceCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QSqlQuery>
#include <algorithm>

void TBalanceCalc::Calc(const QDate& date, std::optional<int> partnerId) {
    const TFinanceSide& s = SideOf(m_side);
    const QString upTo = Database.DateToSql(date.isValid() ? date : Database.ServerNow().date()) +
                        (partnerId ? QStringLiteral(" and ClientId=%1").arg(*partnerId) : QString());
    const QString sql =
        QStringLiteral(
            "select m.ClientId, 0, sum(t.Sign*m.ShldFund) from %1 m, %2 t where m.TypeId=t.Id and m.BizDate<=%6 group by "
            "m.ClientId union all select m.ClientId, 0, sum(-1*t.Sign*m.RecpFund) from %1 m, %2 t where m.TypeId=t.Id "
            "and m.RecpFund>0 and m.BizDate<=%6 group by m.ClientId union all select ClientId, 0, sum(Sign*Fund) from %3 "
            "where BizDate<=%6 group by ClientId union all select ClientId, 0, sum(-1*Sign*(%5+OtherFund+DisFund)) from "
            "%4 where BizDate<=%6 group by ClientId union all select ClientId, sum(Sign*Prefund), 0 from %4 where "
            "BizDate<=%6 group by ClientId")
            .arg(s.Trade, s.TradeType, s.Should, s.Settle, s.Settled, upTo);
    m_sums.clear();
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) {
        if (q.value(0).isNull()) continue;
        TSums& sums = m_sums[q.value(0).toInt()];
        sums.advance += q.value(1).toDouble();
        sums.receivable += q.value(2).toDouble();
    }
}

TPartnerBalance TBalanceCalc::Fetch(int partnerId) const {
    const TSums sums = m_sums.value(partnerId);
    TPartnerBalance b;
    b.Prefund = RoundFloat(sums.advance, 2);
    b.Receivable = RoundFloat(sums.receivable, 2);
    b.Balance = b.Receivable - b.Prefund;
    return b;
}

QList<int> TBalanceCalc::Partners() const {
    QList<int> ids = m_sums.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}
