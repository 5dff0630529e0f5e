#pragma once
// The demonstration databases the benchmarks run on: made once per scale and kept in
// TRADEBOOK_BENCH_DIR (default /tmp/tradebook-bench); TRADEBOOK_BENCH_SCALES ("10,100") picks
// the scales (about 100,000 and 1,000,000 movement lines). PostgreSQL copies are made when
// TRADEBOOK_TEST_PG names a server.

#include "core/TDatabase.h"

#include <QList>
#include <QString>
#include <functional>

struct TBenchTarget {
    QString name;       // "SQLite-s10"
    QString connection; // for Database
    bool postgres = false;
    QString sqliteFile;
    QString pgDatabase;
};

QString BenchDir();
QString PgAdmin();
QString PgConnection(const QString& database);

// Copies every table of the SQLite file into the (initialised, empty) database connected.
void CopyInto(TDatabase& target, const QString& sqliteFile);
// Creates the PostgreSQL database and fills it, unless it exists.
void EnsurePgDatabase(const QString& name, const std::function<void(TDatabase&)>& fill);
// One target per scale and engine.
QList<TBenchTarget> DemoTargets();

// Resident memory of this process in MB (Linux; 0 elsewhere).
double ResidentMb();
// Connects Database to the target as sa, with the display settings.
void ConnectToTarget(const TBenchTarget& target);
