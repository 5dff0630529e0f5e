/*
 * Keeps goods documents out of periods closed by a carry-forward. The last carry date is read from
 * the carry table, and StockPeriodOpen compares both the new date and the stored date with it.
 * Inside a transaction it first takes the shared table lock, so no carry-forward can be made
 * between the check and the commit.
 */
#include "StockPeriod.h"

#include "core/TDatabase.h"
#include "core/TransactionGuard.h"

#include <QSqlQuery>

void LockStockPeriod(bool exclusive) {
    // An empty statement means the dialect has no table lock, and nothing is run.
    const QString sql = Database.Dialect().TableLockSql(QStringLiteral("carry"), exclusive);
    if (!sql.isEmpty()) Database.Execute(sql);
}

QDate LastCarryDate() {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select max(EndDate) from carry"));
    return q.next() && !q.value(0).isNull() ? TDatabase::ToDateTime(q.value(0)).date() : QDate();
}

bool StockPeriodOpen(const TDocumentKind& kind, int id, const QDate& newDate, QString& message) {
    // Outside a transaction this is an early answer only; the one that holds is given inside the
    // save's own transaction, under the lock.
    if (Database.InTransaction()) LockStockPeriod(false);
    const QDate carry = LastCarryDate();
    bool open = true;
    if (carry.isValid()) {
        if (newDate.isValid() && newDate <= carry) open = false;
        if (open && id > 0) {
            QSqlQuery q = Database.OpenQuery(QStringLiteral("select BizDate from %1 where Id=:Id").arg(kind.HeaderTable),
                                             {DBParam(QStringLiteral("Id"), id)});
            if (q.next() && !q.value(0).isNull() && TDatabase::ToDateTime(q.value(0)).date() <= carry) open = false;
        }
    }
    if (!open)
        message = QStringLiteral("库存已结转到%1, 该日期及以前的单据不能再保存、修改、删除或审核.")
                      .arg(carry.toString(Qt::ISODate));
    return open;
}
