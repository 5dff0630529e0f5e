#include "TNativeQuery.h"

#include "Errors.h"
#include "NativeHandle.h"

#include <algorithm>
#include <charconv>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

namespace {

QDate ParseDate(const char* text, size_t length) {
    if (!text || length < 10) return {};
    auto number = [text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

} // namespace

struct TNativeQuery::Engine {
    // SQLite
    sqlite3_stmt* statement = nullptr;
    // PostgreSQL: a cursor read a batch at a time, so that the rows never all sit in memory
    PGconn* conn = nullptr;
    bool ownTransaction = false;
    bool cursorOpen = false;
    PGresult* result = nullptr;
    int row = -1;
    int rows = 0;

    // Batches start small, so that the first rows come soon and the server works on the next
    // batch early, and grow so that a long read makes few round trips.
    static constexpr int FirstBatch = 1000;
    static constexpr int LargestBatch = 8000;
    int nextBatch = FirstBatch; // the size of the batch to ask for next
    int askedBatch = 0;         // the size of the batch last asked for
    bool lastFull = false;      // the batch in hand is as large as asked: more may follow

    // The value's text and its end (libpq knows the length: no need to look for the end).
    std::pair<const char*, const char*> PgText(int column) const {
        const char* text = PQgetvalue(result, row, column);
        return {text, text + PQgetlength(result, row, column)};
    }
    void Exec(const QByteArray& sql, ExecStatusType expected) {
        PGresult* r = PQexec(conn, sql.constData());
        const bool ok = PQresultStatus(r) == expected;
        const QString message = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        if (!ok) throw EDatabaseError(message, QString::fromUtf8(sql));
    }
    // The next batch is asked for as soon as one arrives, so that the server reads it while the
    // program works through the current one.
    bool fetchPending = false;
    void SendFetch() {
        const QByteArray fetch = "fetch " + QByteArray::number(nextBatch) + " from tradebook_native";
        askedBatch = nextBatch;
        nextBatch = std::min(2 * nextBatch, LargestBatch);
        if (!PQsendQuery(conn, fetch.constData())) throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)));
        fetchPending = true;
    }
    PGresult* TakeFetched() {
        PGresult* r = PQgetResult(conn);
        while (PGresult* extra = PQgetResult(conn)) PQclear(extra);
        fetchPending = false;
        return r;
    }
    void DropPendingFetch() {
        if (fetchPending) PQclear(TakeFetched());
    }
    bool Fetch() {
        if (result) PQclear(result);
        result = nullptr;
        if (!fetchPending) SendFetch();
        PGresult* r = TakeFetched();
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const QString message = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            throw EDatabaseError(message);
        }
        result = r;
        rows = PQntuples(result);
        row = 0;
        lastFull = rows == askedBatch;
        if (lastFull) SendFetch();
        return rows > 0;
    }
};

TNativeQuery::TNativeQuery(TDatabase& db, const QString& sql) : m(std::make_unique<Engine>()) {
    const QByteArray text = db.Dialect().Translate(sql).toUtf8();
    if (db.IsSqlServer()) {
        m->conn = PostgresHandle(db);
        // A cursor lives in a transaction; a read outside the program's own opens one of its own.
        m->ownTransaction = !db.InTransaction();
        if (m->ownTransaction) m->Exec("begin", PGRES_COMMAND_OK);
        try {
            m->Exec("declare tradebook_native no scroll cursor for " + text, PGRES_COMMAND_OK);
        } catch (...) {
            if (m->ownTransaction) PQclear(PQexec(m->conn, "rollback"));
            throw;
        }
        m->cursorOpen = true;
    } else {
        sqlite3* conn = SqliteHandle(db);
        if (sqlite3_prepare_v2(conn, text.constData(), int(text.size()), &m->statement, nullptr) != SQLITE_OK)
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(conn)), sql);
    }
}

TNativeQuery::~TNativeQuery() {
    if (m->statement) sqlite3_finalize(m->statement);
    if (m->result) PQclear(m->result);
    if (m->conn) m->DropPendingFetch();
    if (m->cursorOpen) PQclear(PQexec(m->conn, "close tradebook_native"));
    if (m->ownTransaction) PQclear(PQexec(m->conn, "commit"));
}

bool TNativeQuery::Next() {
    if (m->conn) {
        if (m->result && ++m->row < m->rows) return true;
        if (m->result && !m->lastFull) return false; // the last batch was short
        return m->Fetch();
    }
    const int rc = sqlite3_step(m->statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m->statement))));
    return false;
}

bool TNativeQuery::IsNull(int column) const {
    if (m->result) return PQgetisnull(m->result, m->row, column);
    return sqlite3_column_type(m->statement, column) == SQLITE_NULL;
}

double TNativeQuery::Double(int column) const {
    if (m->result) {
        const auto [text, end] = m->PgText(column);
        double value = 0;
        std::from_chars(text, end, value);
        return value;
    }
    return sqlite3_column_double(m->statement, column);
}

int TNativeQuery::Int(int column) const {
    if (m->result) {
        const auto [text, end] = m->PgText(column);
        int value = 0;
        std::from_chars(text, end, value);
        return value;
    }
    return sqlite3_column_int(m->statement, column);
}

QString TNativeQuery::Text(int column) const {
    if (m->result) {
        const auto [text, end] = m->PgText(column);
        return QString::fromUtf8(text, end - text);
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m->statement, column)),
                             sqlite3_column_bytes(m->statement, column));
}

QDate TNativeQuery::Date(int column) const {
    if (IsNull(column)) return {};
    if (m->result) {
        const auto [text, end] = m->PgText(column);
        return ParseDate(text, size_t(end - text));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m->statement, column));
    return ParseDate(text, size_t(sqlite3_column_bytes(m->statement, column)));
}
