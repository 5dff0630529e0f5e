#pragma once
// The few places where SQLite and PostgreSQL differ. Statements are written once,
// with [bracketed] reserved names and :Name parameters; Translate() adapts them.

#include <QDate>
#include <QDateTime>
#include <QString>

enum class TEngine { SQLite, PostgreSQL };

class SqlDialect {
public:
    explicit SqlDialect(TEngine engine = TEngine::SQLite) : m_engine(engine) {}
    TEngine Engine() const { return m_engine; }
    QString Name() const;

    // Rewrites a statement for the engine: on PostgreSQL [Name] becomes "name"
    // (the schema there is lower case). Text inside quotes is left alone.
    QString Translate(const QString& sql) const;

    // The date part as a literal, '2013-03-05' on both engines.
    QString DateLiteral(const QDate& date) const;
    // A statement that returns the server's current local date and time in one column.
    QString ServerNowSql() const;
    // Row limit appended at the end of a select: " limit n".
    QString Limit(int rows) const;
    // Integer parts of a date expression. Weekday: 0 = Sunday.
    QString Year(const QString& expr) const;
    QString Month(const QString& expr) const;
    QString Day(const QString& expr) const;
    QString Weekday(const QString& expr) const;
    QString Quarter(const QString& expr) const;
    // Statements that make one connection fit for writing many rows in one long transaction
    // (SQLite: a page cache large enough that it is not spilled, and synced, again and again).
    QStringList BulkWriteSettings() const;
    // A float expression rounded to the decimals, halves away from zero on both engines
    // (PostgreSQL rounds only numerics).
    QString Round(const QString& expr, int decimals) const;
    // Concatenation of SQL string expressions.
    QString Concat(const QStringList& parts) const;
    // Boolean literals: booleans are stored as 0/1 integers on both engines.
    QString True() const { return QStringLiteral("1"); }
    QString False() const { return QStringLiteral("0"); }

    // A statement that serialises key and code allocation for one table until the end of the
    // current transaction (PostgreSQL: a transaction-scoped advisory lock). Empty on SQLite,
    // whose writing transactions already hold the database's write lock.
    QString KeyLockSql(const QString& table) const;
    // A statement that locks the table until the end of the current transaction, shared (others
    // may share it, no one may write the table) or exclusive. Empty on SQLite, whose writing
    // transactions already hold the database's write lock.
    QString TableLockSql(const QString& table, bool exclusive) const;

    // Canonical text of a date or date-time as stored on SQLite: "yyyy-MM-dd" when the
    // time is midnight, else "yyyy-MM-dd HH:mm:ss[.zzz]". A day's documents therefore compare
    // <= the literal of that day.
    static QString StorageText(const QDateTime& value);
    static QString StorageText(const QDate& value);

private:
    QString Part(const QString& expr, const char* sqliteFormat, const char* pgField) const;
    TEngine m_engine;
};
