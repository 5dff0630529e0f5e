/*
 * Builds the engine-specific SQL text from the one engine choice held in m_engine. Most methods
 * return SQLite syntax as it is or a PostgreSQL equivalent. Translate rewrites whole statements,
 * the date-part helpers share Part, and the two lock helpers return empty text on SQLite so
 * callers can skip running them.
 */
#include "SqlDialect.h"

#include <QStringList>

QString SqlDialect::Name() const {
    return m_engine == TEngine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

QString SqlDialect::Translate(const QString& sql) const {
    if (m_engine == TEngine::SQLite) return sql;
    QString out;
    out.reserve(sql.size());
    QChar quote;
    // Copies one character at a time. Inside a quote, everything is copied until the same quote
    // character closes it, so brackets in literals are kept. A doubled quote closes and reopens
    // the quote, which leaves it as it was.
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'[') {
            const qsizetype end = sql.indexOf(u']', i + 1);
            // An unmatched [ is copied unchanged, and so is the rest of the statement.
            if (end < 0) {
                out += c;
                continue;
            }
            // Example: select [Order] from t where x='[a]' becomes select "order" from t where
            // x='[a]'.
            out += u'"' + sql.mid(i + 1, end - i - 1).toLower() + u'"';
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

QString SqlDialect::DateLiteral(const QDate& date) const {
    return u'\'' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString SqlDialect::ServerNowSql() const {
    return m_engine == TEngine::SQLite ? QStringLiteral("select strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')")
                                       : QStringLiteral("select localtimestamp");
}

QString SqlDialect::Limit(int rows) const { return QStringLiteral(" limit %1").arg(rows); }

QString SqlDialect::Part(const QString& expr, const char* sqliteFormat, const char* pgField) const {
    if (m_engine == TEngine::SQLite)
        return QStringLiteral("cast(strftime('%1', %2) as integer)").arg(QLatin1String(sqliteFormat), expr);
    return QStringLiteral("cast(extract(%1 from %2) as integer)").arg(QLatin1String(pgField), expr);
}

QString SqlDialect::Year(const QString& expr) const { return Part(expr, "%Y", "year"); }
QString SqlDialect::Month(const QString& expr) const { return Part(expr, "%m", "month"); }
QString SqlDialect::Day(const QString& expr) const { return Part(expr, "%d", "day"); }
QString SqlDialect::Weekday(const QString& expr) const { return Part(expr, "%w", "dow"); }

QString SqlDialect::Quarter(const QString& expr) const {
    // SQLite has no quarter field. The month 1..12 plus 2, divided as integers by 3, gives 1..4;
    // for example, month 5 gives 7/3 = 2.
    if (m_engine == TEngine::SQLite) return QStringLiteral("((%1 + 2) / 3)").arg(Month(expr));
    return Part(expr, "", "quarter");
}

QStringList SqlDialect::BulkWriteSettings() const {
    if (m_engine == TEngine::SQLite) return {QStringLiteral("PRAGMA cache_size = -1048576")}; // up to 1 GB
    return {};
}

QString SqlDialect::Round(const QString& expr, int decimals) const {
    if (m_engine == TEngine::SQLite) return QStringLiteral("round(%1, %2)").arg(expr).arg(decimals);
    return QStringLiteral("cast(round(cast(%1 as numeric), %2) as double precision)").arg(expr).arg(decimals);
}

QString SqlDialect::Concat(const QStringList& parts) const { return parts.join(QStringLiteral(" || ")); }

QString SqlDialect::StorageText(const QDateTime& value) {
    if (!value.isValid()) return {};
    const QTime t = value.time();
    // Midnight is stored as the bare date, in the same form as DateLiteral. Milliseconds appear
    // only when they are non-zero.
    if (t == QTime(0, 0)) return StorageText(value.date());
    return value.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString SqlDialect::StorageText(const QDate& value) {
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString SqlDialect::KeyLockSql(const QString& table) const {
    if (m_engine == TEngine::SQLite) return {};
    // A stable hash of the table name (FNV-1a), the same on every workstation.
    quint32 hash = 2166136261u;
    // Hashes the UTF-16 code units of the lower-cased name, so names that differ only in case
    // share one lock.
    for (const QChar c : table.toLower()) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    // pg_advisory_xact_lock takes two int4 keys: a fixed first key, and the hash read as a signed
    // 32-bit value. The lock is released at commit or rollback.
    return QStringLiteral("select pg_advisory_xact_lock(%1, %2)").arg(0x7442).arg(qint32(hash));
}

QString SqlDialect::TableLockSql(const QString& table, bool exclusive) const {
    if (m_engine == TEngine::SQLite) return {};
    // The table name is inserted as given, with no quoting and no translation.
    return QStringLiteral("lock table %1 in %2 mode").arg(table, exclusive ? QStringLiteral("exclusive") : QStringLiteral("share"));
}
