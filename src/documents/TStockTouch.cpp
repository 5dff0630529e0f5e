#include "TStockTouch.h"

#include "core/TDatabase.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <iterator>

namespace {

QString IdList(const QSet<int>& ids) {
    QList<int> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int id : sorted) parts << QString::number(id);
    return parts.join(u',');
}

} // namespace

TStockTouch TStockTouch::Read(const TDocumentKind& kind, int id) {
    TStockTouch touch;
    if (kind.StockLinesSql.isEmpty() || id < 1) return touch;
    for (QSqlQuery q = Database.OpenQuery(kind.StockLinesSql.arg(id)); q.next();) {
        TRow row{q.value(0).toInt(), q.value(1).toInt(), TDatabase::ToDateTime(q.value(2)).date(), {}};
        QStringList columns{QString::number(row.HouseId), QString::number(row.WareId), row.BizDate.toString(Qt::ISODate)};
        for (int i = 3; i < q.record().count(); ++i) columns << q.value(i).toString();
        row.Text = columns.join(u'\t');
        touch.m_rows << row;
    }
    std::sort(touch.m_rows.begin(), touch.m_rows.end());
    return touch;
}

void TStockTouch::ClearLaterCosts(const TStockTouch& before, const TStockTouch& after) {
    // Only the lines that differ: the rest of the document did to stock what it did before.
    QList<TRow> changed;
    std::set_symmetric_difference(before.m_rows.cbegin(), before.m_rows.cend(), after.m_rows.cbegin(),
                                  after.m_rows.cend(), std::back_inserter(changed));
    if (changed.isEmpty()) return;
    QSet<int> houses, wares;
    QDate from;
    for (const TRow& row : changed) {
        houses << row.HouseId;
        wares << row.WareId;
        if (!from.isValid() || (row.BizDate.isValid() && row.BizDate < from)) from = row.BizDate;
    }
    // Pairs of one line's warehouse with another's goods are cleared too: a few more lines
    // replayed, one plain statement.
    QString where = QStringLiteral(" where WareId in (%1) and exists (select 1 from sale m where m.Id=saledl.MastId and "
                                   "m.HouseId in (%2)")
                        .arg(IdList(wares), IdList(houses));
    if (from.isValid()) where += QStringLiteral(" and m.BizDate>=") + Database.DateToSql(from);
    where += u')';
    // On the server two saves clearing overlapping lines would lock them in whatever order each
    // plan reads them and could deadlock: both take the row locks in key order first.
    if (Database.IsSqlServer())
        Database.Execute(QStringLiteral("select saledl.dlId from saledl") + where + QStringLiteral(" order by saledl.dlId for update"));
    Database.Execute(QStringLiteral("update saledl set Cost=case when Cost is null then 0 end") + where);
}
