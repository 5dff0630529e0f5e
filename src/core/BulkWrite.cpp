/*
 * Writes many rows per call, each bulk call inside a TransactionGuard committed only after every
 * row is written. When IsSqlServer holds, AppendCopyValue encodes rows in COPY text format and
 * CopyRows streams them through the libpq handle; otherwise a single prepared statement runs once
 * per row. InsertRows instead folds rows into multi-row values lists with renamed placeholders.
 * BulkUpdate and BulkUpdateUnchanged share UpdateRows and differ only in whether each row's
 * expected value is compared before writing.
 */
#include "BulkWrite.h"

#include "Errors.h"
#include "NativeHandle.h"
#include "TransactionGuard.h"

#include <algorithm>
#include <charconv>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {


// Reads the status and error text before PQclear frees the result, so the message survives into
// the thrown EDatabaseError.
void Check(PGresult* result, ExecStatusType expected, const QString& sql) {
    const bool ok = PQresultStatus(result) == expected;
    const QString message = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    if (!ok) throw EDatabaseError(message, sql);
}

// One value in COPY's text format.
void AppendCopyValue(QByteArray& out, const QVariant& value) {
    // \N is COPY's null marker, distinct from an empty string, which writes nothing at all.
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double: {
        char buf[32];
        // to_chars writes the shortest text that reads back as the same double, independent of the
        // locale.
        const auto end = std::to_chars(buf, buf + sizeof buf, value.toDouble()).ptr;
        out.append(buf, end - buf);
        return;
    }
    case QMetaType::QDate:
        out += value.toDate().toString(Qt::ISODate).toLatin1();
        return;
    default:
        break;
    }
    // Backslash, tab, newline and carriage return are COPY's escape, column and row separators, so
    // each is written as a backslash sequence; a tab inside a value becomes backslash-t. UTF-8
    // bytes of other characters never equal these ASCII codes and pass through unchanged.
    for (char c : value.toString().toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

void CopyRows(TDatabase& db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows) {
    PGconn* conn = PostgresHandle(db);
    QStringList names;
    // Column names go through the dialect's Translate in brackets, the same form as the bracketed
    // names in the other statements here.
    for (const QString& c : columns) names << db.Dialect().Translate(QLatin1Char('[') + c + QLatin1Char(']'));
    const QString sql = QStringLiteral("copy %1 (%2) from stdin").arg(db.Dialect().Translate(table), names.join(u','));
    // The server must answer COPY with PGRES_COPY_IN before any data is sent.
    Check(PQexec(conn, sql.toUtf8().constData()), PGRES_COPY_IN, sql);
    QByteArray chunk;
    auto flush = [&] {
        if (!chunk.isEmpty() && PQputCopyData(conn, chunk.constData(), int(chunk.size())) != 1)
            throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)), sql);
        chunk.clear();
    };
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i) chunk += '\t';
            AppendCopyValue(chunk, row.at(i));
        }
        chunk += '\n';
        // Rows are sent in chunks of a little over 1 MiB (1 << 20 = 1,048,576 bytes), so memory
        // stays bounded however many rows there are. A chunk always ends on a whole row.
        if (chunk.size() > (1 << 20)) flush();
    }
    flush();
    if (PQputCopyEnd(conn, nullptr) != 1) throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)), sql);
    // After the end of data, the first result carries the COPY's success or error. The remaining
    // results are then drained so the connection is free for the next command.
    Check(PQgetResult(conn), PGRES_COMMAND_OK, sql);
    while (PGresult* extra = PQgetResult(conn)) PQclear(extra);
}

} // namespace

void BulkInsert(TDatabase& db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows) {
    // No rows: nothing runs, not even a transaction.
    if (rows.isEmpty()) return;
    TransactionGuard tx(db);
    if (db.IsSqlServer()) {
        CopyRows(db, table, columns, rows);
    } else {
        QStringList names, params;
        for (const QString& c : columns) {
            names << QLatin1Char('[') + c + QLatin1Char(']');
            params << QLatin1Char(':') + c;
        }
        // One prepared insert is executed once per row, with each value bound by its column name.
        // A short row binds null for its missing values, which is QList::value's default.
        auto insert = db.CreateCommand(
            QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), params.join(u',')));
        for (const QVariantList& row : rows) {
            TDBParameters values;
            for (qsizetype i = 0; i < columns.size(); ++i) values << DBParam(columns.at(i), row.value(i));
            insert->Execute(values);
        }
    }
    tx.commit();
}

int InsertRows(TDatabase& db, const QString& insertSql, const QList<TDBParameters>& rows) {
    if (rows.isEmpty()) return 0;
    // "... values(<tuple>)": the tuple is repeated once per row, its placeholders numbered.
    const qsizetype values = insertSql.lastIndexOf(QLatin1String("values"), -1, Qt::CaseInsensitive);
    const qsizetype open = insertSql.indexOf(u'(', values);
    const qsizetype close = insertSql.lastIndexOf(u')');
    if (values < 0 || open < 0 || close < open) throw EDatabaseError(QStringLiteral("不是插入语句\r\n") + insertSql, insertSql);
    // Example: "insert into T(a,b) values(:a,:b)" gives the head "insert into T(a,b) values" and
    // the tuple "(:a,:b)".
    const QString head = insertSql.left(open);
    const QString tuple = insertSql.mid(open, close - open + 1);
    const qsizetype perRow = std::max<qsizetype>(1, SqlPlaceholders(tuple).size());
    // Example: 2 placeholders per tuple allow 15,000 rows per statement, and 7 allow 4,285. A
    // tuple with no placeholders still counts as one value.
    const qsizetype rowsPerStatement = std::max<qsizetype>(1, 30000 / perRow); // both engines take 32,766 values
    int inserted = 0;
    for (qsizetype from = 0; from < rows.size(); from += rowsPerStatement) {
        QStringList tuples;
        TDBParameters params;
        for (qsizetype r = from; r < std::min(rows.size(), from + rowsPerStatement); ++r) {
            // Each row's placeholders and parameters get the row's position within its statement
            // as a suffix. Three rows of (:a,:b) become (:a_0,:b_0),(:a_1,:b_1),(:a_2,:b_2), and
            // the second row's a is bound as a_1.
            const QString suffix = QStringLiteral("_%1").arg(r - from);
            tuples << ReplacePlaceholders(tuple, [&suffix](const QString& name) { return u':' + name + suffix; });
            for (const TDBParameter& p : rows.at(r)) params << DBParam(p.Name + suffix, p.Value);
        }
        // The affected-row counts of all statements are added up, so the result covers every
        // batch.
        inserted += db.Execute(head + tuples.join(u','), params);
    }
    return inserted;
}

namespace {

// Both updates: the expected values are compared only when guarded.
int UpdateRows(TDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
               const std::vector<TGuardedValue>& rows, bool guarded) {
    if (rows.empty()) return 0;
    int written = 0;
    TransactionGuard tx(db);
    if (db.IsSqlServer()) {
        // A scratch table of key, new value and expected value receives all rows by COPY, and then
        // one joined update writes them.
        db.Execute(QStringLiteral("create temporary table bulk_update (k integer, v double precision, e double "
                                  "precision) on commit drop"));
        QList<QVariantList> values;
        values.reserve(qsizetype(rows.size()));
        for (const TGuardedValue& row : rows)
            values << QVariantList{row.Key, row.Value, row.Expected ? QVariant(*row.Expected) : QVariant()};
        CopyRows(db, QStringLiteral("bulk_update"), {QStringLiteral("k"), QStringLiteral("v"), QStringLiteral("e")},
                 values);
        db.Execute(QStringLiteral("analyze bulk_update")); // a join plan for its real size
        QString sql = QStringLiteral("update %1 set [%2]=b.v from bulk_update b where %1.[%3]=b.k").arg(table, valueColumn, keyColumn);
        // "is not distinct from" compares NULL-safely, so an absent expected value matches only a
        // row whose value is still NULL.
        if (guarded) sql += QStringLiteral(" and %1.[%2] is not distinct from b.e").arg(table, valueColumn);
        written = db.Execute(sql);
        db.Execute(QStringLiteral("drop table bulk_update"));
    } else {
        // One prepared statement through SQLite's own library: no value is wrapped on its way.
        sqlite3* conn = SqliteHandle(db);
        QString sql = QStringLiteral("update %1 set [%2]=? where [%3]=?").arg(table, valueColumn, keyColumn);
        // SQLite's "is" compares like = but treats two NULLs as equal, which gives the same null
        // rule as the other branch.
        if (guarded) sql += QStringLiteral(" and [%1] is ?").arg(valueColumn);
        const QByteArray text = db.Dialect().Translate(sql).toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(conn, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(conn)), sql);
        for (const TGuardedValue& row : rows) {
            sqlite3_bind_double(statement, 1, row.Value);
            sqlite3_bind_int(statement, 2, row.Key);
            if (guarded) {
                if (row.Expected)
                    sqlite3_bind_double(statement, 3, *row.Expected);
                else
                    sqlite3_bind_null(statement, 3);
            }
            // On a failed step the statement is finalized before throwing, so it is not left open
            // on the connection.
            if (sqlite3_step(statement) != SQLITE_DONE) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(conn));
                sqlite3_finalize(statement);
                throw EDatabaseError(message, sql);
            }
            // sqlite3_changes counts the rows changed by the last step, so a row whose guard
            // failed adds 0.
            written += sqlite3_changes(conn);
            // reset lets the same compiled statement run again; the next row's binds replace
            // these.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    tx.commit();
    return written;
}

} // namespace

void BulkUpdate(TDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                const std::vector<std::pair<int, double>>& values) {
    std::vector<TGuardedValue> rows;
    rows.reserve(values.size());
    // Without an expected value and with guarded false, the value column is written whatever it
    // holds.
    for (const auto& [key, value] : values) rows.push_back({key, value, {}});
    UpdateRows(db, table, keyColumn, valueColumn, rows, false);
}

int BulkUpdateUnchanged(TDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                        const std::vector<TGuardedValue>& rows) {
    return UpdateRows(db, table, keyColumn, valueColumn, rows, true);
}
