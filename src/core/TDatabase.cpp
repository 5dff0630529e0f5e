/*
 * Runs the program's SQL over one named Qt connection, on SQLite or PostgreSQL as the connection
 * string's Provider says. Open parses the string, opens the driver and applies session settings.
 * Statements go through Execute, ExecuteBatch, OpenQuery or TDBCommand, which find ":name"
 * placeholders outside quotes, check their values with Values and convert them with
 * ToStorageValue; on PostgreSQL, Execute and ExecuteBatch call libpq directly. Reconnecting wraps
 * most of them to recover once from a connection the server ended. Transactions nest by a depth
 * count, and an inner rollback makes the outermost commit roll back.
 */
#include "TDatabase.h"

#include "ConnectionString.h"
#include "Errors.h"
#include "Messages.h"
#include "NativeHandle.h"
#include "PostgresParams.h"
#include "WallClock.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <libpq-fe.h>

// Never deleted, so the destructor that removes the Qt connection does not run for this instance.
TDatabase& Database = *new TDatabase; // lives until the process ends

namespace {

// Numbers the connection names so each TDatabase gets its own, as "tradebook-1", "tradebook-2".
QAtomicInteger<int> connectionCounter;

// The driver's database text, or Qt's general text when that is empty.
QString EngineText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    return text;
}

// What every connection runs once opened, again after a reconnect.
QString ApplySessionSettings(QSqlDatabase db, TEngine engine) {
    // Run in order; the first failure returns its text and skips the rest. statement_timeout is in
    // milliseconds, so 300000 is five minutes.
    const QStringList statements =
        engine == TEngine::SQLite
            ? QStringList{QStringLiteral("PRAGMA foreign_keys = ON")}
            // The program's data is read through its indexes and mostly sits in memory: cost random
            // reads as such, or the planner walks every line of a year to find one warehouse's.
            : QStringList{QStringLiteral("SET statement_timeout = 300000"), QStringLiteral("SET client_min_messages = warning"),
                          QStringLiteral("SET random_page_cost = 1.1")};
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        if (!query.exec(sql)) return EngineText(query.lastError());
    }
    return {};
}

// Whether the server ended the connection (a restart, an administrator): libpq then marks it bad.
bool ServerDropped(TDatabase& db) {
    // Only a registered PostgreSQL connection can have been dropped; an error from the check
    // counts as not dropped, so the caller rethrows the original error.
    if (db.Engine() != TEngine::PostgreSQL || !QSqlDatabase::contains(db.Connection().connectionName())) return false;
    try {
        return PostgresConnectionBad(db);
    } catch (const EDatabaseError&) {
        return false;
    }
}

// Runs a statement; when the server dropped the connection it connects again once, with the
// same session settings. Outside a transaction the statement then runs once more, so the user
// sees nothing; inside one the work is gone, and the message says so before the engine's text.
template <class Run> auto Reconnecting(TDatabase& db, Run run) -> decltype(run()) {
    try {
        return run();
    } catch (const EDatabaseError& e) {
        // Any other error is rethrown unchanged.
        if (!ServerDropped(db)) throw;
        // Read before SetConnected(false), which resets the depth to 0.
        const bool inTransaction = db.InTransaction();
        db.SetConnected(false);
        try {
            // Reopening goes through EnsureOpen, which applies the session settings again.
            db.SetConnected(true);
        } catch (const EDatabaseError& again) {
            // The message carries the reconnect failure and the original message; the detail stays
            // the original one.
            throw EDatabaseError(QStringLiteral("与数据库服务器的连接中断了, 现在连接不上服务器 (服务器没有运行或网络不通)。\r\n%1\r\n%2")
                                     .arg(again.Message(), e.Message()),
                                 e.Detail());
        }
        // Not retried: the statements before it went with the server's session, and the depth is
        // already 0 after the reconnect.
        if (inTransaction)
            throw EDatabaseError(QStringLiteral("数据库服务器重新启动过, 连接已经恢复; 刚才的操作没有完成, 什么也没有保存, 请再做一次。\r\n%1")
                                     .arg(e.Message()),
                                 e.Detail());
        // A second failure propagates with no further reconnect.
        return run();
    }
}

// A value in libpq's connection parameters: quoted, with quotes and backslashes escaped.
QString ConnInfoValue(const QString& value) {
    QString escaped = value;
    // Backslashes are doubled first so those added for quotes are not doubled again. Example:
    // a'b\c becomes 'a\'b\\c'.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

// The connection string's TLS keys as libpq's options (";sslmode=...;sslrootcert=..." for Qt's
// driver); fills options and returns "" or the failure. Without a mode libpq's own default holds
// (TLS when the server offers it).
QString PgTlsOptions(const QString& mode, const QString& rootCertificate, QString& options) {
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    options.clear();
    if (!mode.isEmpty()) {
        // Checked and written in lower case: "Require" becomes ";sslmode=require"; an unknown mode
        // returns the failure with options left empty.
        if (!modes.contains(mode.toLower()))
            return QStringLiteral("加密方式无效 (SSL Mode): \"%1\", 应为 %2").arg(mode, modes.join(QStringLiteral(", ")));
        options += QStringLiteral(";sslmode=") + mode.toLower();
    }
    if (!rootCertificate.isEmpty()) {
        // Qt's driver splits its options at ';'.
        if (rootCertificate.contains(u';')) return QStringLiteral("根证书文件的路径中不能有分号: %1").arg(rootCertificate);
        // With native backslash separators each backslash is doubled by ConnInfoValue.
        options += QStringLiteral(";sslrootcert=") + ConnInfoValue(QDir::toNativeSeparators(rootCertificate));
    }
    return {};
}

// libpq's refusal of an encrypted connection, said first in words a clerk can pass on.
QString PgConnectFailure(const QString& engine) {
    QString why;
    // Matched by substring of libpq's English text, first match first; an unknown text comes back
    // unchanged, without an explanation.
    if (engine.contains(QLatin1String("does not match host name")))
        why = QStringLiteral("服务器的证书与服务器地址不符, 连接被拒绝 (可能连到了冒充的服务器, 或地址写得与证书上的不同)。");
    else if (engine.contains(QLatin1String("certificate verify failed")))
        why = QStringLiteral("服务器的证书不是由指定的根证书签发的, 连接被拒绝 (可能连到了冒充的服务器)。");
    else if (engine.contains(QLatin1String("server does not support SSL")))
        why = QStringLiteral("服务器不支持加密连接, 而连接设置要求加密, 连接被拒绝。");
    else if (engine.contains(QLatin1String("root certificate file")))
        why = QStringLiteral("找不到或读不出根证书文件, 无法核对服务器的证书。");
    return why.isEmpty() ? engine : why + QStringLiteral("\r\n") + engine;
}

bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

TDBParameter DBParam(const QString& name, const QVariant& value) { return TDBParameter{name, value}; }

// One pass: inside '...', "..." or [...] nothing is replaced. ":name" counts only after a
// character that is neither ':' nor part of an identifier, so "::int" casts and "a:b" stay.
// Example: "x = :id and s = ':no'" calls replacement once, with "id".
QString ReplacePlaceholders(const QString& sql, const std::function<QString(const QString&)>& replacement) {
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            // A doubled quote such as 'it''s' closes and reopens the quote, so the scan stays in
            // step.
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
        } else if (c == u':' && i + 1 < sql.size() && IsIdentStart(sql.at(i + 1)) &&
                   (i == 0 || (sql.at(i - 1) != u':' && !IsIdentChar(sql.at(i - 1))))) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsIdentChar(sql.at(end))) ++end;
            out += replacement(sql.mid(i + 1, end - i - 1));
            // i moves to the name's last character so the loop's ++i continues after it; continue
            // keeps the ':' out of the output.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QStringList SqlPlaceholders(const QString& sql) {
    QStringList names;
    // Names in order of appearance, repeats included.
    ReplacePlaceholders(sql, [&names](const QString& name) {
        names << name;
        return QString();
    });
    return names;
}

// Dates and date-times become the dialect's storage text, bools 1 or 0, and any null an untyped
// null.
QVariant ToStorageValue(const QVariant& value) {
    if (value.isNull()) return QVariant();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return SqlDialect::StorageText(value.toDate());
    case QMetaType::QDateTime:
        return SqlDialect::StorageText(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

bool IsIntegrityError(const QString& engineMessage) {
    // Matches the foreign-key refusal text of either engine, in any case.
    return engineMessage.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive) ||
           engineMessage.contains(QLatin1String("foreign key constraint"), Qt::CaseInsensitive);
}

void ShowIntegrityError(const QString& engineMessage) {
    // The engine's text (SQL and all) means nothing to a clerk: it goes to the log.
    qWarning("delete refused: %s", qUtf8Printable(engineMessage));
    ShowInfo(QStringLiteral("为了数据的完整性,现在不能删除该记录.\r\n因为至少有一个表已经关联到该记录,除非先删除关联表中的记录.\r\n"
                            "如果是清除演示数据,请选择菜单里相应的功能来操作."));
}

// ---------------------------------------------------------------------------------------------

TDBCommand::TDBCommand(TDatabase& db, const QString& sql)
    : m_db(db), m_sql(sql), m_placeholders(SqlPlaceholders(sql)), m_query(db.Connection()) {
    // The placeholders come from the original SQL and the prepare uses the translated one; a
    // failed prepare throws through Fail.
    if (!m_query.prepare(db.Dialect().Translate(sql))) db.Fail(m_query, sql);
}

int TDBCommand::Execute(const TDBParameters& params, const TxDBParameters& blobs) {
    m_db.Bind(m_query, m_sql, m_placeholders, params, blobs);
    if (!m_query.exec()) m_db.Fail(m_query, m_sql);
    // numRowsAffected() is -1 when the driver cannot tell; finish() frees the result so the
    // prepared query can run again.
    const int rows = m_query.numRowsAffected();
    m_query.finish();
    return rows;
}

// ---------------------------------------------------------------------------------------------

TDatabase::TDatabase() : m_connectionName(QStringLiteral("tradebook-%1").arg(++connectionCounter)) {}

TDatabase::~TDatabase() {
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// false: returns the handle without opening it.
QSqlDatabase TDatabase::Connection() const { return QSqlDatabase::database(m_connectionName, false); }

// Shows the failure to the user and returns false instead of throwing.
bool TDatabase::Connect(const QString& connectionString, bool createFile) {
    const QString failure = Open(connectionString, createFile);
    if (failure.isEmpty()) return true;
    ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(failure));
    return false;
}

QString TDatabase::Open(const QString& connectionString, bool createFile) {
    // Closing also resets the transaction depth; the named connection is removed and added again,
    // so the driver can change between opens.
    SetConnected(false);
    if (QSqlDatabase::contains(m_connectionName)) QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionString = connectionString;
    m_depth = 0;
    m_rollbackOnly = false;

    QString failure;
    // Here only its failure text is used; the values are read afterwards by ConnectionValue from
    // m_connectionString.
    ParseConnectionString(connectionString, &failure);
    const QString provider = ConnectionValue(QStringLiteral("Provider"));
    if (!failure.isEmpty()) {
        // The parts before the fault may still name an engine; nothing is opened.
    } else if (provider.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0) {
        m_dialect = SqlDialect(TEngine::SQLite);
        const QString file = ConnectionValue(QStringLiteral("Data Source"));
        // createFile allows a file that does not exist yet; its folder must exist either way.
        if (file.isEmpty())
            failure = QStringLiteral("SQLite 数据库文件: 没有指定文件 (Data Source)");
        else if (!createFile && !QFileInfo::exists(file))
            failure = QStringLiteral("数据库文件不存在: %1").arg(file);
        else if (!QFileInfo(file).absoluteDir().exists())
            failure = QStringLiteral("数据库文件所在的文件夹不存在: %1").arg(QFileInfo(file).absolutePath());
        else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
            db.setDatabaseName(file);
            // Wait for another workstation's write instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
            if (!db.open()) failure = QStringLiteral("%1: %2").arg(EngineText(db.lastError()), file);
        }
    } else if (provider.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0) {
        m_dialect = SqlDialect(TEngine::PostgreSQL);
        const QString portText = ConnectionValue(QStringLiteral("Port"));
        bool portOk = true;
        // An empty port means 5432; "abc" or 70000 is refused.
        const int port = portText.isEmpty() ? 5432 : portText.toInt(&portOk);
        if (!portOk || port < 1 || port > 65535) {
            failure = QStringLiteral("端口号无效 (Port): \"%1\"").arg(portText);
        } else if (ConnectionValue(QStringLiteral("Data Source")).isEmpty()) {
            failure = QStringLiteral("PostgreSQL 服务器: 没有指定服务器地址 (Data Source)");
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
            db.setHostName(ConnectionValue(QStringLiteral("Data Source")));
            db.setPort(port);
            db.setDatabaseName(ConnectionValue(QStringLiteral("Initial Catalog")));
            db.setUserName(ConnectionValue(QStringLiteral("User ID")));
            db.setPassword(ConnectionValue(QStringLiteral("Password")));
            QString tls;
            failure = PgTlsOptions(ConnectionValue(QStringLiteral("SSL Mode")),
                                   ConnectionValue(QStringLiteral("Root Certificate")), tls);
            // libpq counts connect_timeout in seconds; the TLS options follow it.
            db.setConnectOptions(QStringLiteral("connect_timeout=120") + tls);
            // Numeric columns come back as double instead of text.
            db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            // A TLS option failure skips the open altogether.
            if (failure.isEmpty() && !db.open()) failure = PgConnectFailure(EngineText(db.lastError()));
        }
    } else if (provider.isEmpty()) {
        failure = QStringLiteral("连接字符串中没有指定数据库类型 (Provider=QSQLITE 或 Provider=QPSQL)");
    } else {
        failure = QStringLiteral("不支持的数据库类型 (Provider): %1").arg(provider);
    }

    // Failing session settings also count as a failed open.
    if (failure.isEmpty()) failure = ApplySessionSettings(Connection(), Engine());
    if (!failure.isEmpty()) {
        // On any failure the connection is closed and removed, so Connected() is false; the string
        // is still kept for ConnectionValue.
        if (QSqlDatabase::contains(m_connectionName)) {
            QSqlDatabase::database(m_connectionName, false).close();
            QSqlDatabase::removeDatabase(m_connectionName);
        }
        return failure;
    }
    // Counts successful opens only.
    ++m_generation;
    return {};
}

bool TDatabase::Connected() const {
    return QSqlDatabase::contains(m_connectionName) && Connection().isOpen();
}

void TDatabase::SetConnected(bool connected) {
    if (connected) {
        // Reopens the registered connection; throws when Open never succeeded.
        EnsureOpen();
    } else if (QSqlDatabase::contains(m_connectionName)) {
        Connection().close();
        m_depth = 0;
        m_rollbackOnly = false;
    }
}

void TDatabase::EnsureOpen() {
    if (!QSqlDatabase::contains(m_connectionName))
        throw EDatabaseError(QStringLiteral("没有连接到数据库"));
    QSqlDatabase db = Connection();
    // An open connection is left as it is.
    if (db.isOpen()) return;
    if (!db.open()) throw EDatabaseError(EngineText(db.lastError()));
    if (const QString failure = ApplySessionSettings(db, Engine()); !failure.isEmpty()) {
        // Closed again so the next EnsureOpen retries the settings.
        db.close();
        throw EDatabaseError(failure);
    }
}

bool TDatabase::IsSqlServer() const {
    // Anything but QSQLITE counts, an empty provider included.
    return ConnectionValue(QStringLiteral("Provider")).compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) != 0;
}

// Whole keys in any case, quotes removed (see ConnectionString.h).
QString TDatabase::ConnectionValue(const QString& key) const { return ConnectionStringValue(m_connectionString, key); }

void TDatabase::Fail(const QSqlQuery& query, const QString& sql) const {
    // Fail throws on every path: the message is the engine's text with the statement, the detail
    // the statement.
    const QString engine = EngineText(query.lastError());
    // A full disk is for the user to mend: the message says so and where, the statement goes
    // to the detail only. (SQLITE_FULL; PostgreSQL's disk_full.)
    const QString code = query.lastError().nativeErrorCode();
    // Native codes are compared as text.
    if (code == (Engine() == TEngine::SQLite ? QLatin1String("13") : QLatin1String("53100"))) {
        const QString where = Engine() == TEngine::SQLite
                                  ? ConnectionValue(QStringLiteral("Data Source"))
                                  : QStringLiteral("%1 上的数据库 %2").arg(ConnectionValue(QStringLiteral("Data Source")),
                                                                         ConnectionValue(QStringLiteral("Initial Catalog")));
        throw EDatabaseError(QStringLiteral("磁盘已满, 数据未能写入: %1").arg(where), engine + QStringLiteral("\r\n") + sql);
    }
    throw EDatabaseError(engine + QStringLiteral("\r\n") + sql, sql);
}

QHash<QString, QVariant> TDatabase::Values(const QString& sql, const QStringList& placeholders,
                                          const TDBParameters& params, const TxDBParameters& blobs) const {
    // Parameter names match placeholders case-insensitively and are stored in lower case. Example:
    // ":Id" with DBParam("id", 5) stores key "id".
    auto known = [&](const QString& name) {
        for (const QString& p : placeholders)
            if (p.compare(name, Qt::CaseInsensitive) == 0) return;
        throw EDatabaseError(QStringLiteral("参数 %1 不在语句中\r\n%2").arg(name, sql), sql);
    };
    QHash<QString, QVariant> values;
    for (const TDBParameter& p : params) {
        known(p.Name);
        values.insert(p.Name.toLower(), ToStorageValue(p.Value));
    }
    for (const TxDBParameter& b : blobs) {
        known(b.Name);
        // A blob with a parameter's name replaces that parameter's value.
        values.insert(b.Name.toLower(), b.Data);
    }
    // A placeholder without a value throws, as does a value for a name not in the statement.
    for (const QString& p : placeholders)
        if (!values.contains(p.toLower()))
            throw EDatabaseError(QStringLiteral("参数 %1 没有值\r\n%2").arg(p, sql), sql);
    return values;
}

void TDatabase::Bind(QSqlQuery& query, const QString& sql, const QStringList& placeholders,
                     const TDBParameters& params, const TxDBParameters& blobs) const {
    const QHash<QString, QVariant> values = Values(sql, placeholders, params, blobs);
    // A repeated placeholder is bound again with the same value; byte arrays are bound as binary.
    for (const QString& p : placeholders) {
        const QVariant value = values.value(p.toLower());
        if (value.typeId() == QMetaType::QByteArray)
            query.bindValue(u':' + p, value, QSql::In | QSql::Binary);
        else
            query.bindValue(u':' + p, value);
    }
}

namespace {

// The rows a statement run through libpq affected; throws with the engine's message and the SQL.
int PgRows(PGresult* result, const QString& sql) {
    // The result is freed on both paths. PQcmdTuples gives an empty string for statements without
    // a count, which reads as 0.
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QString engine = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        PQclear(result);
        throw EDatabaseError(engine + QStringLiteral("\r\n") + sql, sql);
    }
    const int rows = QByteArray(PQcmdTuples(result)).toInt();
    PQclear(result);
    return rows;
}

// What the Qt driver may still hold of a forward-only read is dropped, as its own next statement would.
void DropPendingResults(PGconn* conn) {
    while (PGresult* r = PQgetResult(conn)) PQclear(r);
}

} // namespace

int TDatabase::Execute(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs) {
    // On PostgreSQL the statement goes to PQexecParams with parameter types left to the server and
    // results in text form; SQLite goes through QSqlQuery.
    return Reconnecting(*this, [&] {
        EnsureOpen();
        const QStringList placeholders = SqlPlaceholders(sql);
        const QString translated = m_dialect.Translate(sql);
        if (Engine() == TEngine::PostgreSQL) {
            const TPgParams statement(translated, Values(sql, placeholders, params, blobs));
            PGconn* conn = PostgresHandle(*this);
            // libpq takes a new command only after earlier results are read.
            DropPendingResults(conn);
            return PgRows(PQexecParams(conn, statement.Sql(), statement.Count(), nullptr, statement.Values(),
                                       statement.Lengths(), statement.Formats(), 0),
                          sql);
        }
        QSqlQuery query(Connection());
        bool ok;
        // Without parameters the statement runs directly, with no prepare.
        if (placeholders.isEmpty() && params.isEmpty() && blobs.isEmpty()) {
            ok = query.exec(translated);
        } else {
            if (!query.prepare(translated)) Fail(query, sql);
            Bind(query, sql, placeholders, params, blobs);
            ok = query.exec();
        }
        if (!ok) Fail(query, sql);
        const int rows = query.numRowsAffected();
        query.finish();
        return rows;
    });
}

QList<int> TDatabase::ExecuteBatch(const QList<TDBStatement>& statements) {
    // On SQLite, or with fewer than two statements, each runs through Execute with its own
    // reconnect; blobs are not taken in a batch.
    if (Engine() != TEngine::PostgreSQL || statements.size() < 2) {
        QList<int> rows;
        for (const TDBStatement& s : statements) rows << Execute(s.Sql, s.Params);
        return rows;
    }
    // All statements are sent, then one sync, and the results are read back in order.
    return Reconnecting(*this, [&] {
        EnsureOpen();
        PGconn* conn = PostgresHandle(*this);
        DropPendingResults(conn);
        if (!PQenterPipelineMode(conn)) throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)));
        QList<int> rows;
        QString failure, failedSql;
        auto leave = [&] {
            // Every result up to the sync's is read, so that the connection is ready for the next statement.
            for (int ends = 0; ends < 2 && PQstatus(conn) == CONNECTION_OK;) {
                PGresult* r = PQgetResult(conn);
                if (!r) { // the end of one statement's results; two in a row: nothing more will come
                    ++ends;
                    continue;
                }
                // A result resets the run of ends.
                ends = 0;
                const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (synced) break;
            }
            PQexitPipelineMode(conn);
        };
        for (const TDBStatement& s : statements) {
            const TPgParams statement(m_dialect.Translate(s.Sql), Values(s.Sql, SqlPlaceholders(s.Sql), s.Params, {}));
            if (!PQsendQueryParams(conn, statement.Sql(), statement.Count(), nullptr, statement.Values(),
                                   statement.Lengths(), statement.Formats(), 0)) {
                // Sending stops at the first failure; the sync is still sent so the pipeline can
                // be drained.
                failure = QString::fromUtf8(PQerrorMessage(conn));
                failedSql = s.Sql;
                break;
            }
        }
        if (!PQpipelineSync(conn)) {
            PQexitPipelineMode(conn);
            throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)));
        }
        // Reading stops at the first failed statement; rows holds the counts of those before it.
        // After an error the server skips later statements until the sync.
        for (qsizetype i = 0; failure.isEmpty() && i < statements.size(); ++i) {
            PGresult* result = PQgetResult(conn);
            if (!result) break;
            try {
                rows << PgRows(result, statements.at(i).Sql);
            } catch (const EDatabaseError& e) {
                failure = e.Message();
                failedSql = statements.at(i).Sql;
                break;
            }
            while (PGresult* extra = PQgetResult(conn)) PQclear(extra);
        }
        // Drains up to the sync and leaves pipeline mode before throwing or returning.
        leave();
        // The detail is the failed statement's SQL.
        if (!failure.isEmpty()) throw EDatabaseError(failure, failedSql);
        return rows;
    });
}

int TDatabase::ExecCommand(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs) {
    // The affected-row count is discarded; the result is 0 on every call.
    Execute(sql, params, blobs);
    return 0;
}

std::unique_ptr<TDBCommand> TDatabase::CreateCommand(const QString& sql) {
    // Not wrapped in Reconnecting: a dropped connection surfaces here, and later in the command.
    EnsureOpen();
    return std::make_unique<TDBCommand>(*this, sql);
}

QSqlQuery TDatabase::OpenQuery(const QString& sql, const TDBParameters& params) {
    // The query is forward-only; on PostgreSQL the parameter values are put into the statement
    // text by PgInlined instead of being bound.
    return Reconnecting(*this, [&] {
        EnsureOpen();
        QSqlQuery query(Connection());
        query.setForwardOnly(true);
        const QStringList placeholders = SqlPlaceholders(sql);
        const QString translated = m_dialect.Translate(sql);
        bool ok;
        if (placeholders.isEmpty() && params.isEmpty()) {
            ok = query.exec(translated);
        } else if (Engine() == TEngine::PostgreSQL) {
            ok = query.exec(PgInlined(PostgresHandle(*this), translated, Values(sql, placeholders, params, {})));
        } else {
            ok = query.prepare(translated);
            if (ok) {
                Bind(query, sql, placeholders, params, {});
                ok = query.exec();
            }
        }
        // The engine's text is the message and the SQL the detail, without Fail's disk-full case.
        if (!ok) throw EDatabaseError(EngineText(query.lastError()), sql);
        return query;
    });
}

void TDatabase::ExecRaw(const QString& sql) {
    // No translation, placeholders or reconnect.
    QSqlQuery query(Connection());
    if (!query.exec(sql)) Fail(query, sql);
}

QDateTime TDatabase::ServerNow() {
    QSqlQuery query = OpenQuery(m_dialect.ServerNowSql());
    if (!query.next()) throw EDatabaseError(QStringLiteral("无法读取服务器时间"));
    // The first column of the first row, through ToDateTime.
    return ToDateTime(query.value(0));
}

QDateTime TDatabase::ToDateTime(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        // A bare date is read as midnight.
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) return {};
    // Blank text gives a null date-time; other text goes to ParseWallClock.
    return ParseWallClock(text);
}

void TDatabase::BeginTrans() {
    EnsureOpen();
    // Only the outermost BEGIN reaches the engine; on SQLite BEGIN IMMEDIATE takes the write lock
    // at once.
    if (m_depth == 0) {
        // Often the first statement after a server restart: it reconnects like any other.
        Reconnecting(*this, [&] {
            EnsureOpen();
            ExecRaw(Engine() == TEngine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        });
        m_rollbackOnly = false;
    }
    // Raised after BEGIN succeeds, so a failed BEGIN leaves the depth unchanged.
    ++m_depth;
}

void TDatabase::CommitTrans() {
    if (m_depth == 0) throw EDatabaseError(QStringLiteral("没有进行中的事务"));
    // Inner commits only decrease the depth. Example: Begin, Begin, Rollback (depth 1, marked),
    // Commit: depth 0, ROLLBACK, then the throw.
    if (--m_depth > 0) return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        ExecRaw(QStringLiteral("ROLLBACK"));
        throw EDatabaseError(QStringLiteral("事务中的一步已撤销,全部修改已回滚"));
    }
    try {
        // The depth is already 0; if COMMIT fails, a ROLLBACK is tried, its own error ignored, and
        // the commit's error rethrown.
        ExecRaw(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failed commit leaves nothing half-written.
        try { ExecRaw(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw;
    }
}

void TDatabase::RollbackTrans() {
    // Nothing to roll back: returns quietly.
    if (m_depth == 0) return;
    if (--m_depth > 0) {
        // An inner rollback only marks the transaction; the outermost CommitTrans rolls it back.
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    ExecRaw(QStringLiteral("ROLLBACK"));
}
