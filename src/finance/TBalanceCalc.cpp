/*
 * Computes, for one side (receivable or payable), each partner's advance and receivable sums, and
 * keeps them in a hash keyed by partner Id. BalanceSql builds one union-all statement with a
 * grouped select per table. Because of that, a partner can come back in up to three rows, and the
 * rows are added together. Calc and CalcTwo clear the hash and refill it. Fetch and Partners only
 * read the hash, so they show the last fill.
 */
#include "TBalanceCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// One grouped statement of the sums per partner up to `last` (and, given `partnerId`, of that
// partner only): advance and receivable, then, given `earlier`, the same up to that day too.
QString BalanceSql(TSide side, const QDate& last, const QDate& earlier, std::optional<int> partnerId) {
    const TFinanceSide& s = SideOf(side);
    struct TBranch {
        QString from, advance, receivable;
    };
    // One pass over each table: the goods documents less what was paid on the spot, the other
    // receivables (payables), the settlements with their advances.
    const TBranch branches[] = {
        {QStringLiteral("%1 m, %2 t where m.TypeId=t.Id").arg(s.Trade, s.TradeType), QStringLiteral("0"),
         QStringLiteral("coalesce(t.Sign*m.ShldFund, 0)-(case when m.RecpFund>0 then t.Sign*m.RecpFund else 0 end)")},
        {QStringLiteral("%1 m where 1=1").arg(s.Should), QStringLiteral("0"), QStringLiteral("m.Sign*m.Fund")},
        {QStringLiteral("%1 m where 1=1").arg(s.Settle), QStringLiteral("m.Sign*m.Prefund"),
         QStringLiteral("-1*m.Sign*(m.%1+m.OtherFund+m.DisFund)").arg(s.Settled)},
    };
    // Every branch's from-clause ends in a where condition (a join or 1=1), so this filter can
    // begin with "and".
    const QString upTo = QStringLiteral(" and m.BizDate<=") + Database.DateToSql(last) +
                         (partnerId ? QStringLiteral(" and m.ClientId=%1").arg(*partnerId) : QString());
    // With a valid earlier day, columns 3 and 4 repeat the sums but count only the rows up to that
    // day. They stay inside the later day's filter.
    const QString before = earlier.isValid() ? Database.DateToSql(earlier) : QString();
    QStringList selects;
    for (const TBranch& b : branches) {
        QString columns = QStringLiteral("sum(%1), sum(%2)").arg(b.advance, b.receivable);
        if (!before.isEmpty())
            columns += QStringLiteral(", sum(case when m.BizDate<=%1 then %2 else 0 end), sum(case when m.BizDate<=%1 "
                                      "then %3 else 0 end)")
                           .arg(before, b.advance, b.receivable);
        selects << QStringLiteral("select m.ClientId, %1 from %2%3 group by m.ClientId").arg(columns, b.from, upTo);
    }
    // The branches are joined with union all, not union, so two identical rows for one partner
    // from different tables are both kept and summed.
    return selects.join(QStringLiteral(" union all "));
}

QDate DayOrToday(const QDate& date) { return date.isValid() ? date : Database.ServerNow().date(); }

} // namespace

void TBalanceCalc::Calc(const QDate& date, std::optional<int> partnerId) {
    m_sums.clear();
    // Rows whose ClientId is null carry documents with no partner and are skipped.
    for (QSqlQuery q = Database.OpenQuery(BalanceSql(m_side, DayOrToday(date), {}, partnerId)); q.next();) {
        if (q.value(0).isNull()) continue;
        // The [] operator creates a zeroed entry on a partner's first row, and later rows add to
        // it.
        TSums& sums = m_sums[q.value(0).toInt()];
        sums.advance += q.value(1).toDouble();
        sums.receivable += q.value(2).toDouble();
    }
}

void TBalanceCalc::CalcTwo(TBalanceCalc& earlier, const QDate& earlierDate, TBalanceCalc& later, const QDate& laterDate) {
    earlier.m_sums.clear();
    later.m_sums.clear();
    // The statement is built from later's side, so earlier's own side plays no part. laterDate is
    // used as given, without the fallback to today.
    for (QSqlQuery q = Database.OpenQuery(BalanceSql(later.m_side, laterDate, earlierDate, {})); q.next();) {
        if (q.value(0).isNull()) continue;
        const int partner = q.value(0).toInt();
        TSums& last = later.m_sums[partner];
        last.advance += q.value(1).toDouble();
        last.receivable += q.value(2).toDouble();
        // Every partner found up to the later day also gets an entry here, even one that is zero
        // at the earlier day.
        TSums& first = earlier.m_sums[partner];
        first.advance += q.value(3).toDouble();
        first.receivable += q.value(4).toDouble();
    }
}

TPartnerBalance TBalanceCalc::Fetch(int partnerId) const {
    const TSums sums = m_sums.value(partnerId);
    TPartnerBalance b;
    b.Prefund = RoundFloat(sums.advance, 2);
    b.Receivable = RoundFloat(sums.receivable, 2);
    // The balance is taken from the figures already rounded. For example, receivable 1200.456
    // becomes 1200.46, and with an advance of 200.00 the balance is 1000.46.
    b.Balance = b.Receivable - b.Prefund;
    return b;
}

QList<int> TBalanceCalc::Partners() const {
    // This includes partners whose sums come to zero, because any row creates a key.
    QList<int> ids = m_sums.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}
