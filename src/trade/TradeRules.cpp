/*
 * Reads a trade type's Sign so that returns can count negative.
 */
#include "TradeRules.h"

#include <QSqlQuery>

int TradeTypeSign(const QString& typeTable, const std::optional<int>& typeId) {
    if (!typeId) return 1;
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select Sign from %1 where Id=:Id").arg(typeTable),
                                     {DBParam(QStringLiteral("Id"), *typeId)});
    // A missing type row or a non-negative Sign gives 1. Only a negative stored Sign gives -1.
    return q.next() && q.value(0).toInt() < 0 ? -1 : 1;
}
