/*
 * Builds the summary rows. The movements of the range and the balances before the first day and at
 * the last day are computed up front for every partner. The partner list is then read with the
 * optional filters, and each partner's figures are fetched by its id. The elapsed time is kept in
 * LostTime.
 */
#include "TFundSummary.h"

#include "TBalanceCalc.h"

#include "core/TDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Only an exact 0 becomes empty; a tiny remainder such as 0.001 stays visible.
std::optional<double> Cell(double value) {
    if (value == 0) return std::nullopt;
    return value;
}

} // namespace

QList<TFundRow> TFundSummary::Query(const TFundFilter& filter, const QDate& first, const QDate& last,
                                    const std::function<void(int, int)>& progress) {
    QElapsedTimer timer;
    timer.start();
    TPeriodCalc period(m_side);
    period.Calc(first, last);
    TBalanceCalc opening(m_side), closing(m_side);
    // The opening balance is taken at the day before first, so movements on the first day count in
    // the period and not in the opening balance.
    TBalanceCalc::CalcTwo(opening, first.addDays(-1), closing, last);

    const bool customers = m_side == TSide::Receivable;
    QString sql = customers ? QStringLiteral("select Id, Name, Addr, Tel, TaxId, Linkman from client where 1=1")
                            : QStringLiteral("select Id, Name from supplier where 1=1");
    TDBParameters params;
    // A non-empty filter adds "and Col like :Col" with its text wrapped in %, so "13" matches any
    // value containing 13. An empty filter adds nothing. The "where 1=1" lets every clause start
    // with "and".
    auto contains = [&](const QString& column, const QString& text) {
        if (text.isEmpty()) return;
        sql += QStringLiteral(" and %1 like :%1").arg(column);
        params << DBParam(column, QStringLiteral("%") + text + QStringLiteral("%"));
    };
    contains(QStringLiteral("LookId"), filter.LookId);
    contains(QStringLiteral("Name"), filter.Name);
    contains(QStringLiteral("Tel"), filter.Tel);
    sql += QStringLiteral(" order by Id");

    struct TPartner {
        int id;
        QStringList texts;
    };
    QList<TPartner> partners;
    for (QSqlQuery q = Database.OpenQuery(sql, params); q.next();) {
        TPartner p{q.value(0).toInt(), {}};
        // Columns after Id are read as text in select order. Suppliers select only Name, so
        // value(1) to value(4) return empty strings for them.
        for (int i = 1; i < q.record().count(); ++i) p.texts << q.value(i).toString();
        partners << p;
    }

    QList<TFundRow> rows;
    rows.reserve(partners.size());
    for (const TPartner& p : partners) {
        TFundRow row;
        row.ClientId = p.id;
        row.ClientName = p.texts.value(0);
        row.ClientAddr = p.texts.value(1);
        row.ClientTel = p.texts.value(2);
        row.ClientTaxId = p.texts.value(3);
        row.ClientLinkman = p.texts.value(4);
        row.BalanceA = Cell(opening.Fetch(p.id).Balance);
        const TPeriodSums sums = period.Fetch(p.id);
        for (int k = 0; k < KindCount; ++k) row.Period[k] = Cell(sums[k]);
        row.BalanceFund = Cell(closing.Fetch(p.id).Balance);
        rows << row;
        // Progress is reported after each row, with the total partner count and the number of rows
        // built so far.
        if (progress) progress(int(partners.size()), int(rows.size()));
    }
    LostTime = timer.elapsed();
    return rows;
}
