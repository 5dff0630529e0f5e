#pragma once
// Preparing a database: the schema with its fixed rows, and the demonstration firm.

#include "core/TDatabase.h"

#include <QDate>
#include <QString>
#include <functional>

// Connects without showing a box: a failure throws Exception carrying the connection message
// ("连接时失败,提示如下: ..."). For jobs without a window (tradebook-cli, first start).
void ConnectOrThrow(TDatabase& db, const QString& connectionString, bool createFile = false);

// Creates every table, index, foreign key and fixed row (and records the schema version) in the
// connected, empty database, in one transaction. Throws Exception (core/Errors.h) with a clear Chinese
// message, changing nothing, when the database already holds tables.
void CreateDatabase(TDatabase& db);

// The schema version recorded in the connected database; 0 when it has none.
int SchemaVersion(TDatabase& db);

// Fills an initialised database that holds no documents with the deterministic demonstration firm.
// Throws Exception when documents exist. Progress goes to the callback (count, position, hint).
// scale 1 gives about 10,000 goods lines, scale N about N times as many; the same seed, scale and
// end date give the same rows. The documents cover the two years that end on endDate (today when
// not valid).
struct DemoOptions {
    int scale = 1;
    quint32 seed = 1;
    QDate endDate;
};
void FillDemoData(TDatabase& db, const DemoOptions& options,
                  const std::function<void(int, int, const QString&)>& progress = {});

// Creates the SQLite file with the schema and the demonstration data (the program's first start).
// Throws Exception when the file cannot be created or filled; a half-made file is removed.
void CreateDefaultDatabase(const QString& sqliteFile);
