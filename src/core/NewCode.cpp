#include "NewCode.h"

#include "Errors.h"
#include "Format.h"
#include "TDatabase.h"

#include <QRegularExpression>

namespace {
// Table and column names are the program's own, but they are inlined: refuse anything else.
const QString& CheckName(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch()) throw EDatabaseError(QStringLiteral("无效的表名: %1").arg(name));
    return name;
}
} // namespace

void LockKeyAllocation(const QString& table, TDatabase& db) {
    const QString sql = db.Dialect().KeyLockSql(CheckName(table));
    if (!sql.isEmpty()) db.OpenQuery(sql);
}

int NewId(const QString& table, const QString& keyColumn, TDatabase& db) {
    LockKeyAllocation(table, db);
    QSqlQuery query = db.OpenQuery(QStringLiteral("select max(%1) from %2").arg(CheckName(keyColumn), CheckName(table)));
    return query.next() ? query.value(0).toInt() + 1 : 1;
}

int NewId(const QString& table, const QString& keyColumn) { return NewId(table, keyColumn, Database); }

QString NewCode(const QString& prefix, const QString& table, TDatabase& db) {
    LockKeyAllocation(table, db);
    const QString head = prefix + FormatDateTime(QStringLiteral("yymm"), db.ServerNow());
    // The longest, then greatest code: a five-digit serial sorts after CG13099999. The range
    // walks the code index over this month's codes only (a bound "like" alone reads them all).
    QString next = head;
    next[next.size() - 1] = QChar(next.back().unicode() + 1);
    QSqlQuery query = db.OpenQuery(
        QStringLiteral("select Code from %1 where Code>=:Head and Code<:Next and Code like :Pattern order by "
                       "length(Code) desc, Code desc")
                .arg(CheckName(table)) +
            db.Dialect().Limit(1),
        {DBParam(QStringLiteral("Head"), head), DBParam(QStringLiteral("Next"), next),
         DBParam(QStringLiteral("Pattern"), head + u'%')});
    const int serial = query.next() ? query.value(0).toString().mid(head.size()).toInt() + 1 : 1;
    return head + QString::number(serial).rightJustified(4, u'0');
}

QString NewCode(const QString& prefix, const QString& table) { return NewCode(prefix, table, Database); }
