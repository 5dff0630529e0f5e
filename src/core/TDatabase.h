#pragma once
// The program's one database connection (SQLite file or PostgreSQL server) and the way
// every statement that changes data is run. Reading goes through the Set classes.

#include "SqlDialect.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct TDBParameter {
    QString Name;
    QVariant Value;
};
using TDBParameters = QList<TDBParameter>;
TDBParameter DBParam(const QString& name, const QVariant& value);

// A binary parameter (picture, report template).
struct TxDBParameter {
    QString Name;
    QByteArray Data;
};
using TxDBParameters = QList<TxDBParameter>;

class TDatabase;

// One statement of a batch (TDatabase::ExecuteBatch).
struct TDBStatement {
    QString Sql;
    TDBParameters Params;
};

// A statement prepared once and run many times with different values (bulk writes).
// Owned by the caller; must not outlive the connection that created it.
class TDBCommand {
public:
    TDBCommand(TDatabase& db, const QString& sql);
    const QString& CommandText() const { return m_sql; }
    // Binds the values by name, runs the statement and returns the rows affected.
    // Throws EDatabaseError (engine message, "\r\n", SQL text).
    int Execute(const TDBParameters& params = {}, const TxDBParameters& blobs = {});

private:
    TDatabase& m_db;
    QString m_sql;
    QStringList m_placeholders;
    QSqlQuery m_query;
};

class TDatabase {
public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Closes the connection, takes the new connection string and opens it. On failure shows
    // "连接时失败,提示如下:\r\n%s" and returns false. A SQLite file that does not exist is
    // only created when createFile is true.
    bool Connect(const QString& connectionString, bool createFile = false);
    // The same without a message: returns the failure ("" when connected).
    QString Open(const QString& connectionString, bool createFile = false);
    bool Connected() const;
    void SetConnected(bool connected);
    const QString& ConnectionString() const { return m_connectionString; }

    // Runs a statement that returns no rows; returns the rows affected.
    // Throws EDatabaseError whose message is the engine's message, "\r\n" and the SQL text.
    int Execute(const QString& sql, const TDBParameters& params = {}, const TxDBParameters& blobs = {});
    // As Execute, without the count.
    int ExecCommand(const QString& sql, const TDBParameters& params = {}, const TxDBParameters& blobs = {});
    std::unique_ptr<TDBCommand> CreateCommand(const QString& sql);
    // Runs the statements in order and returns the rows each affected. On PostgreSQL they travel
    // together (libpq's pipeline mode): one round trip for the lot, so they must not depend on
    // each other's answers. Run it inside a transaction: a failure throws, and the statements
    // before it then count for nothing either.
    QList<int> ExecuteBatch(const QList<TDBStatement>& statements);

    // Runs a reading statement and returns the positioned-before-first, forward-only query.
    // Throws EDatabaseError carrying the engine's message (Message) and the SQL (Detail).
    QSqlQuery OpenQuery(const QString& sql, const TDBParameters& params = {});

    // True when connected to the network server (PostgreSQL).
    bool IsSqlServer() const;
    const SqlDialect& Dialect() const { return m_dialect; }
    TEngine Engine() const { return m_dialect.Engine(); }

    QString DateToSql(const QDate& date) const { return m_dialect.DateLiteral(date); }
    QString DateToSql(const QDateTime& date) const { return m_dialect.DateLiteral(date.date()); }
    QDateTime ServerNow();
    QString ConnectionValue(const QString& key) const;

    // Transactions nest: only the outermost Begin/Commit reach the engine. A rollback inside
    // a nested level marks the whole transaction for rollback; the outer commit then rolls
    // back and throws. SQLite takes the write lock at the start (BEGIN IMMEDIATE).
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_depth > 0; }

    QSqlDatabase Connection() const;
    // Counts successful connects, so cached Sets know when their rows came from another database.
    int Generation() const { return m_generation; }

    // Reads a date or date-time as the engines return it (SQLite: stored text).
    static QDateTime ToDateTime(const QVariant& value);

private:
    friend class TDBCommand;
    void EnsureOpen();
    void ExecRaw(const QString& sql);
    // Checks that every passed name appears in the statement and every placeholder has a value;
    // returns each placeholder's value (blobs as QByteArray) under its lower-case name.
    QHash<QString, QVariant> Values(const QString& sql, const QStringList& placeholders, const TDBParameters& params,
                                    const TxDBParameters& blobs) const;
    // As Values, then binds by name.
    void Bind(QSqlQuery& query, const QString& sql, const QStringList& placeholders, const TDBParameters& params,
              const TxDBParameters& blobs) const;
    [[noreturn]] void Fail(const QSqlQuery& query, const QString& sql) const;

    QString m_connectionName;
    QString m_connectionString;
    SqlDialect m_dialect;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    int m_generation = 0;
};

// Names of the :Name placeholders of a statement, in order, outside quoted text.
QStringList SqlPlaceholders(const QString& sql);
// The statement with each :Name placeholder (outside quoted text) replaced by what the function
// gives for the name.
QString ReplacePlaceholders(const QString& sql, const std::function<QString(const QString&)>& replacement);
// Converts a value to what both engines store (dates as canonical text, Booleans as 0/1).
QVariant ToStorageValue(const QVariant& value);
// Whether an engine message reports a violated foreign key.
bool IsIntegrityError(const QString& engineMessage);

// Shows the fixed "cannot delete, another table refers to it" box followed by the engine's text.
void ShowIntegrityError(const QString& engineMessage);

// The program's connection.
extern TDatabase& Database;
