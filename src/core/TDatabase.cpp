#include "TDatabase.h"

#include "Errors.h"
#include "Messages.h"
#include "WallClock.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

TDatabase& Database = *new TDatabase; // lives until the process ends

namespace {

QAtomicInteger<int> connectionCounter;

QString EngineText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    return text;
}

bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

TDBParameter DBParam(const QString& name, const QVariant& value) { return TDBParameter{name, value}; }

QStringList SqlPlaceholders(const QString& sql) {
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
        } else if (c == u':' && i + 1 < sql.size() && IsIdentStart(sql.at(i + 1)) &&
                   (i == 0 || (sql.at(i - 1) != u':' && !IsIdentChar(sql.at(i - 1))))) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsIdentChar(sql.at(end))) ++end;
            names << sql.mid(i + 1, end - i - 1);
            i = end - 1;
        }
    }
    return names;
}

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
    if (!m_query.prepare(db.Dialect().Translate(sql))) db.Fail(m_query, sql);
}

int TDBCommand::Execute(const TDBParameters& params, const TxDBParameters& blobs) {
    m_db.Bind(m_query, m_sql, m_placeholders, params, blobs);
    if (!m_query.exec()) m_db.Fail(m_query, m_sql);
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

QSqlDatabase TDatabase::Connection() const { return QSqlDatabase::database(m_connectionName, false); }

bool TDatabase::Connect(const QString& connectionString, bool createFile) {
    SetConnected(false);
    if (QSqlDatabase::contains(m_connectionName)) QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionString = connectionString;
    m_depth = 0;
    m_rollbackOnly = false;

    const QString provider = ConnectionValue(QStringLiteral("Provider")).trimmed();
    QString failure;
    if (provider == QLatin1String("QSQLITE")) {
        m_dialect = SqlDialect(TEngine::SQLite);
        const QString file = ConnectionValue(QStringLiteral("Data Source")).trimmed();
        if (file.isEmpty())
            failure = QStringLiteral("没有指定数据库文件");
        else if (!createFile && !QFileInfo::exists(file))
            failure = QStringLiteral("数据库文件不存在: %1").arg(file);
        else {
            QSqlDatabase db = QSqlDatabase::addDatabase(provider, m_connectionName);
            db.setDatabaseName(file);
            // Wait for another workstation's write instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
            if (!db.open()) failure = EngineText(db.lastError());
        }
    } else if (provider == QLatin1String("QPSQL")) {
        m_dialect = SqlDialect(TEngine::PostgreSQL);
        QSqlDatabase db = QSqlDatabase::addDatabase(provider, m_connectionName);
        db.setHostName(ConnectionValue(QStringLiteral("Data Source")).trimmed());
        const QString port = ConnectionValue(QStringLiteral("Port")).trimmed();
        db.setPort(port.isEmpty() ? 5432 : port.toInt());
        db.setDatabaseName(ConnectionValue(QStringLiteral("Initial Catalog")).trimmed());
        db.setUserName(ConnectionValue(QStringLiteral("User ID")).trimmed());
        db.setPassword(ConnectionValue(QStringLiteral("Password")));
        db.setConnectOptions(QStringLiteral("connect_timeout=120"));
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!db.open()) failure = EngineText(db.lastError());
    } else {
        failure = QStringLiteral("不支持的数据库类型: %1").arg(provider);
    }

    if (failure.isEmpty()) {
        try {
            if (Engine() == TEngine::SQLite) {
                ExecRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
            } else {
                ExecRaw(QStringLiteral("SET statement_timeout = 300000"));
                ExecRaw(QStringLiteral("SET client_min_messages = warning"));
            }
        } catch (const EDatabaseError& e) {
            failure = e.Message();
        }
    }
    if (!failure.isEmpty()) {
        if (QSqlDatabase::contains(m_connectionName)) {
            QSqlDatabase::database(m_connectionName, false).close();
            QSqlDatabase::removeDatabase(m_connectionName);
        }
        ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(failure));
        return false;
    }
    ++m_generation;
    return true;
}

bool TDatabase::Connected() const {
    return QSqlDatabase::contains(m_connectionName) && Connection().isOpen();
}

void TDatabase::SetConnected(bool connected) {
    if (connected) {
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
    if (!db.isOpen() && !db.open()) throw EDatabaseError(EngineText(db.lastError()));
}

bool TDatabase::IsSqlServer() const { return ConnectionValue(QStringLiteral("Provider")).trimmed() != "QSQLITE"; }

QString TDatabase::ConnectionValue(const QString& key) const {
    const qsizetype at = m_connectionString.indexOf(key);
    if (at < 0) return {};
    const qsizetype start = at + key.size() + 1;
    const qsizetype end = m_connectionString.indexOf(u';', start);
    return m_connectionString.mid(start, end < 0 ? -1 : end - start);
}

void TDatabase::Fail(const QSqlQuery& query, const QString& sql) const {
    const QString engine = EngineText(query.lastError());
    throw EDatabaseError(engine + QStringLiteral("\r\n") + sql, sql);
}

void TDatabase::Bind(QSqlQuery& query, const QString& sql, const QStringList& placeholders,
                     const TDBParameters& params, const TxDBParameters& blobs) const {
    auto spelled = [&](const QString& name) -> QString {
        for (const QString& p : placeholders)
            if (p.compare(name, Qt::CaseInsensitive) == 0) return p;
        throw EDatabaseError(QStringLiteral("参数 %1 不在语句中\r\n%2").arg(name, sql), sql);
    };
    QSet<QString> bound;
    for (const TDBParameter& p : params) {
        const QString name = spelled(p.Name);
        query.bindValue(u':' + name, ToStorageValue(p.Value));
        bound.insert(name.toLower());
    }
    for (const TxDBParameter& b : blobs) {
        const QString name = spelled(b.Name);
        query.bindValue(u':' + name, b.Data, QSql::In | QSql::Binary);
        bound.insert(name.toLower());
    }
    for (const QString& p : placeholders)
        if (!bound.contains(p.toLower()))
            throw EDatabaseError(QStringLiteral("参数 %1 没有值\r\n%2").arg(p, sql), sql);
}

int TDatabase::Execute(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs) {
    EnsureOpen();
    QSqlQuery query(Connection());
    const QStringList placeholders = SqlPlaceholders(sql);
    const QString translated = m_dialect.Translate(sql);
    bool ok;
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
}

int TDatabase::ExecCommand(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs) {
    Execute(sql, params, blobs);
    return 0;
}

std::unique_ptr<TDBCommand> TDatabase::CreateCommand(const QString& sql) {
    EnsureOpen();
    return std::make_unique<TDBCommand>(*this, sql);
}

QSqlQuery TDatabase::OpenQuery(const QString& sql, const TDBParameters& params) {
    EnsureOpen();
    QSqlQuery query(Connection());
    query.setForwardOnly(true);
    const QStringList placeholders = SqlPlaceholders(sql);
    const QString translated = m_dialect.Translate(sql);
    bool ok;
    if (placeholders.isEmpty() && params.isEmpty()) {
        ok = query.exec(translated);
    } else {
        ok = query.prepare(translated);
        if (ok) {
            Bind(query, sql, placeholders, params, {});
            ok = query.exec();
        }
    }
    if (!ok) throw EDatabaseError(EngineText(query.lastError()), sql);
    return query;
}

void TDatabase::ExecRaw(const QString& sql) {
    QSqlQuery query(Connection());
    if (!query.exec(sql)) Fail(query, sql);
}

QDateTime TDatabase::ServerNow() {
    QSqlQuery query = OpenQuery(m_dialect.ServerNowSql());
    if (!query.next()) throw EDatabaseError(QStringLiteral("无法读取服务器时间"));
    return ToDateTime(query.value(0));
}

QDateTime TDatabase::ToDateTime(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) return {};
    return ParseWallClock(text);
}

void TDatabase::BeginTrans() {
    EnsureOpen();
    if (m_depth == 0) {
        ExecRaw(Engine() == TEngine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void TDatabase::CommitTrans() {
    if (m_depth == 0) throw EDatabaseError(QStringLiteral("没有进行中的事务"));
    if (--m_depth > 0) return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        ExecRaw(QStringLiteral("ROLLBACK"));
        throw EDatabaseError(QStringLiteral("事务中的一步已撤销,全部修改已回滚"));
    }
    try {
        ExecRaw(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failed commit leaves nothing half-written.
        try { ExecRaw(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw;
    }
}

void TDatabase::RollbackTrans() {
    if (m_depth == 0) return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    ExecRaw(QStringLiteral("ROLLBACK"));
}
