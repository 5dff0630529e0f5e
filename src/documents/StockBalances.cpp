#include "StockBalances.h"

#include "core/TDatabase.h"

#include <QSqlQuery>
#include <QStringList>

bool LastStockCarry(const QDate& upTo, int& id, QDate& endDate) {
    QSqlQuery q = upTo.isValid()
                      ? Database.OpenQuery(QStringLiteral("select max(Id) from carry where EndDate<=:EndDate"),
                                           {DBParam(QStringLiteral("EndDate"), upTo)})
                      : Database.OpenQuery(QStringLiteral("select max(Id) from carry"));
    if (!q.next() || q.value(0).isNull()) return false;
    const int last = q.value(0).toInt();
    QSqlQuery date = Database.OpenQuery(QStringLiteral("select EndDate from carry where Id=:Id"),
                                        {DBParam(QStringLiteral("Id"), last)});
    if (!date.next()) return false;
    id = last;
    endDate = TDatabase::ToDateTime(date.value(0)).date();
    return true;
}

void TStockBalanceQuery::FindCarry() const {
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
    if (WareIds.isEmpty()) return balances;
    FindCarry();
    QStringList ids;
    for (int id : WareIds) ids << QString::number(id);
    const QString wares = QStringLiteral(" and d.WareId in (%1)").arg(ids.join(u','));
    QString dates;
    if (EndDate.isValid()) dates += QStringLiteral(" and m.BizDate<=") + Database.DateToSql(EndDate);
    if (m_carryId > 0) dates += QStringLiteral(" and m.BizDate>") + Database.DateToSql(m_carryDate);
    // The lines are found through the goods index: on SQLite, which has no statistics, "+"
    // keeps it from walking every document of the warehouse instead; PostgreSQL plans by its
    // statistics.
    const QString houseTerm = Database.IsSqlServer() ? QString() : QStringLiteral("+");
    const QString house = QString::number(HouseId);
    auto member = [&](const QString& qty, const QString& header, const QString& houseColumn, const QString& from,
                      const QString& joins) {
        QString s = QStringLiteral("select d.WareId, ") + qty + QStringLiteral(" as Qty from ") + from +
                    QStringLiteral(" where ") + houseTerm + QStringLiteral("m.") + houseColumn + u'=' + house +
                    QStringLiteral(" and d.MastId=m.Id") + joins + wares + dates;
        if (ExcludeId > 0 && header == ExcludeTable) s += QStringLiteral(" and m.Id<>%1").arg(ExcludeId);
        return s;
    };
    QStringList members;
    members << member(QStringLiteral("-1*t.Sign*d.Qty"), QStringLiteral("sale"), QStringLiteral("HouseId"),
                      QStringLiteral("saledl d, sale m, saletype t"), QStringLiteral(" and m.TypeId=t.Id"));
    members << member(QStringLiteral("t.Sign*d.Qty"), QStringLiteral("buy"), QStringLiteral("HouseId"),
                      QStringLiteral("buydl d, buy m, buytype t"), QStringLiteral(" and m.TypeId=t.Id"));
    members << member(QStringLiteral("d.Qty"), QStringLiteral("regulate"), QStringLiteral("HouseId"),
                      QStringLiteral("regulatedl d, regulate m"), {});
    members << member(QStringLiteral("d.Qty"), QStringLiteral("move"), QStringLiteral("InId"),
                      QStringLiteral("movedl d, move m"), {});
    members << member(QStringLiteral("-d.Qty"), QStringLiteral("move"), QStringLiteral("OutId"),
                      QStringLiteral("movedl d, move m"), {});
    if (m_carryId > 0)
        members << QStringLiteral("select d.WareId, d.Qty from carrystock d where d.MastId=%1 and d.HouseId=%2")
                           .arg(m_carryId)
                           .arg(house) +
                       wares;
    const QString sql = QStringLiteral("select WareId, sum(Qty) from (") + members.join(QStringLiteral(" union all ")) +
                        QStringLiteral(") s group by WareId");
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) balances.insert(q.value(0).toInt(), q.value(1).toDouble());
    return balances;
}
