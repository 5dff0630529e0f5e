#pragma once
// Writing many rows at once. Batch jobs (cost recalculation, carry-forward) write tens of
// thousands of rows; one statement round trip per row is fast on SQLite but slow on a server,
// so on PostgreSQL the rows travel in one COPY through the connection the driver holds.
// Both run inside the caller's transaction when there is one.

#include "TDatabase.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// Inserts the rows (values in the order of the columns) into the table.
void BulkInsert(TDatabase& db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

// Runs an "insert into <table>(...) values(...)" statement with :Name placeholders for every row
// of values, the rows together in multi-row values lists (one statement up to a few thousand
// values); returns the rows inserted. Runs in the caller's transaction.
int InsertRows(TDatabase& db, const QString& insertSql, const QList<TDBParameters>& rows);

// "update <table> set <valueColumn>=v where <keyColumn>=k" for every (k, v) pair.
void BulkUpdate(TDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                const std::vector<std::pair<int, double>>& values);

// One row of a guarded update: the key, the new value, and the value the row must still hold
// for the write to apply (none: NULL).
struct TGuardedValue {
    int Key = 0;
    double Value = 0;
    std::optional<double> Expected;
};

// "update <table> set <valueColumn>=v where <keyColumn>=k and <valueColumn> is the expected
// value" for every row: a row whose value changed since it was read keeps the change. Returns
// the number of rows written.
int BulkUpdateUnchanged(TDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                        const std::vector<TGuardedValue>& rows);
