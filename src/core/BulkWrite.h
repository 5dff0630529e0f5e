#pragma once
// Writing many rows at once. Batch jobs (cost recalculation, carry-forward) write tens of
// thousands of rows; one statement round trip per row is fast on SQLite but slow on a server,
// so on PostgreSQL the rows travel in one COPY through the connection the driver holds.
// Both run inside the caller's transaction when there is one.

#include "TDatabase.h"

#include <QList>
#include <QVariant>
#include <utility>
#include <vector>

// Inserts the rows (values in the order of the columns) into the table.
void BulkInsert(TDatabase& db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

// "update <table> set <valueColumn>=v where <keyColumn>=k" for every (k, v) pair.
void BulkUpdate(TDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                const std::vector<std::pair<int, double>>& values);
