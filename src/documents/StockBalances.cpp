/*
 * Sums each goods item's stock in one warehouse from the document line tables. LastStockCarry
 * finds the latest carry-forward. TStockBalanceQuery caches that carry on first use and starts its
 * sum from the carry's stored stock, adding the documents dated after the carry up to EndDate. Run
 * builds one signed-quantity select per document kind, joins them with union all, and groups the
 * result by goods item.
 */
#include "StockBalances.h"

#include "core/TDatabase.h"

#include <QSqlQuery>
#include <QStringList>

bool LastStockCarry(const QDate& upTo, int& id, QDate& endDate) {
    // An invalid upTo means the latest carry-forward of all is taken.
    QSqlQuery q = upTo.isValid()
                      ? Database.OpenQuery(QStringLiteral("select max(Id) from carry where EndDate<=:EndDate"),
                                           {DBParam(QStringLiteral("EndDate"), upTo)})
                      : Database.OpenQuery(QStringLiteral("select max(Id) from carry"));
    // max over no rows returns one null value, which means there is no carry-forward.
    if (!q.next() || q.value(0).isNull()) return false;
    const int last = q.value(0).toInt();
    // The latest carry is taken as the one with the highest Id, and its EndDate is read
    // separately.
    QSqlQuery date = Database.OpenQuery(QStringLiteral("select EndDate from carry where Id=:Id"),
                                        {DBParam(QStringLiteral("Id"), last)});
    if (!date.next()) return false;
    id = last;
    endDate = TDatabase::ToDateTime(date.value(0)).date();
    return true;
}

void TStockBalanceQuery::FindCarry() const {
    // m_carryId below 0 means the carry has not been looked up yet. It then becomes 0 (none) or
    // the carry's Id, so each query object looks it up once, even when no carry exists.
    if (m_carryId >= 0) return;
    m_carryId = 0;
    int id = 0;
    QDate date;
    // The carry-forward before the end: a later one holds stock the end date must not see.
    if (LastStockCarry(EndDate.isValid() ? EndDate.addDays(-1) : QDate(), id, date)) {
        m_carryId = id;
        m_carryDate = date;
    }
}

QDate TStockBalanceQuery::CarryDate() const {
    FindCarry();
    return m_carryDate;
}

QHash<int, double> TStockBalanceQuery::Run() const {
    QHash<int, double> balances;
    // With no goods, the result is empty and the database is not queried.
    if (WareIds.isEmpty()) return balances;
    FindCarry();
    QStringList ids;
    for (int id : WareIds) ids << QString::number(id);
    // The ids are formatted as numbers directly into the SQL text.
    const QString wares = QStringLiteral(" and d.WareId in (%1)").arg(ids.join(u','));
    QString dates;
    if (EndDate.isValid()) dates += QStringLiteral(" and m.BizDate<=") + Database.DateToSql(EndDate);
    // Documents dated on or before the carry's end are already in the carried stock, so they are
    // left out.
    if (m_carryId > 0) dates += QStringLiteral(" and m.BizDate>") + Database.DateToSql(m_carryDate);
    const QString house = QString::number(HouseId);
    // Each line of the goods (found through the goods index) looks up its own header by key: the
    // warehouse holds most documents, so joining the headers first would read them all. A line
    // of another warehouse or date gets no sign and counts nothing.
    auto member = [&](const QString& sign, const QString& header, const QString& houseColumn, const QString& types) {
        // For sale with HouseId 3 this reads: select d.WareId, d.Qty*(select -t.Sign from sale m,
        // saletype t where m.Id=d.MastId and m.HouseId=3 and t.Id=m.TypeId …) as Qty from saledl d
        // where 1=1 and d.WareId in (…).
        QString s = QStringLiteral("select d.WareId, d.Qty*(select ") + sign + QStringLiteral(" from ") + header +
                    QStringLiteral(" m") + (types.isEmpty() ? QString() : QStringLiteral(", ") + types + QStringLiteral(" t")) +
                    QStringLiteral(" where m.Id=d.MastId and m.") + houseColumn + u'=' + house +
                    (types.isEmpty() ? QString() : QStringLiteral(" and t.Id=m.TypeId")) + dates;
        // Only the members whose header table is ExcludeTable get the exclusion; for move, both
        // members do.
        if (ExcludeId > 0 && header == ExcludeTable) s += QStringLiteral(" and m.Id<>%1").arg(ExcludeId);
        return s + QStringLiteral(") as Qty from ") + header + QStringLiteral("dl d where 1=1") + wares;
    };
    QStringList members;
    members << member(QStringLiteral("-t.Sign"), QStringLiteral("sale"), QStringLiteral("HouseId"),
                      QStringLiteral("saletype"));
    members << member(QStringLiteral("t.Sign"), QStringLiteral("buy"), QStringLiteral("HouseId"),
                      QStringLiteral("buytype"));
    members << member(QStringLiteral("1"), QStringLiteral("regulate"), QStringLiteral("HouseId"), {});
    // A move counts twice: plus in its InId warehouse and minus in its OutId warehouse. A move
    // within one warehouse nets to zero.
    members << member(QStringLiteral("1"), QStringLiteral("move"), QStringLiteral("InId"), {});
    members << member(QStringLiteral("-1"), QStringLiteral("move"), QStringLiteral("OutId"), {});
    // Carried stock rows are already balances, so they are added without a sign.
    if (m_carryId > 0)
        members << QStringLiteral("select d.WareId, d.Qty from carrystock d where d.MastId=%1 and d.HouseId=%2")
                           .arg(m_carryId)
                           .arg(house) +
                       wares;
    // union all keeps equal rows from different lines, which a plain union would merge into one.
    const QString sql = QStringLiteral("select WareId, sum(Qty) from (") + members.join(QStringLiteral(" union all ")) +
                        QStringLiteral(") s group by WareId");
    // A goods item with lines only in other warehouses sums to null: none here.
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) balances.insert(q.value(0).toInt(), q.value(1).toDouble());
    return balances;
}
