/*
 * Builds grouped sum queries over trade lines. The constructor declares the grouping fields for
 * the chosen period and the two sums. OpenSums writes a select whose columns follow those fields
 * in order: BizDate for Day, or the year and month the connection's SQL dialect extracts for
 * Month.
 */
#include "TTradePeriodSums.h"

// Only one set of period fields exists, so the pointers of the other period stay nullptr.
TTradePeriodSums::TTradePeriodSums(TPeriod period) : m_period(period) {
    if (period == TPeriod::Day) {
        BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    } else {
        YearXFld = AddField<TIntegerField>(QStringLiteral("YearX"), QStringLiteral("年"));
        MonthXFld = AddField<TIntegerField>(QStringLiteral("MonthX"), QStringLiteral("月"));
    }
    QtyFld = AddField<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"));
    QtyFld->DisplayFormat = QStringLiteral("0.######");
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    FundFld->DisplayFormat = QStringLiteral("0.##");
}

// "group by 1, 2" refers to select positions, so YearX and MonthX must stay the first two columns.
int TTradePeriodSums::OpenSums(const QString& from, const TWhereBuilder& where, const QString& extraColumns) {
    const SqlDialect& sql = Connection().Dialect();
    const QString period = m_period == TPeriod::Day
                               ? QStringLiteral("m.BizDate")
                               : QStringLiteral("%1 as YearX, %2 as MonthX")
                                     .arg(sql.Year(QStringLiteral("m.BizDate")), sql.Month(QStringLiteral("m.BizDate")));
    const QString group = m_period == TPeriod::Day ? QStringLiteral("m.BizDate") : QStringLiteral("1, 2");
    // t.Sign is the type's sign, so a return line with Qty 3 and Price 10 adds -3 and -30.
    QString columns = QStringLiteral("sum(t.Sign*d.Qty) as Qty, sum(t.Sign*d.Qty*d.Price) as Fund");
    if (!extraColumns.isEmpty()) columns += QStringLiteral(", ") + extraColumns;
    // The clause text follows the always-true "1=1", so an empty builder still gives a valid
    // where. The builder's parameters go with the statement.
    return Open(QStringLiteral("select %1, %2 from %3 where 1=1%4 group by %5 order by %5")
                    .arg(period, columns, from, where.AndText(), group),
                where.Params());
}
