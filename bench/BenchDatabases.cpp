/*
 * Finds or makes the databases the benchmarks run on and connects the program to them. DemoTargets
 * makes each scale's SQLite file once, upgrades it to the current schema on every run and, when a
 * PostgreSQL admin connection is set, copies it into a server database that EnsurePgDatabase
 * creates only when missing. Upgrade leaves the global Database disconnected, so benchmarks call
 * ConnectToTarget after DemoTargets.
 */
#include "BenchDatabases.h"

#include "core/BulkWrite.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "core/TransactionGuard.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"
#include "tools/DatabaseCopy.h"
#include "tools/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>

QString BenchDir() {
    const QString dir = qEnvironmentVariable("TRADEBOOK_BENCH_DIR", QStringLiteral("/tmp/tradebook-bench"));
    // mkpath also creates missing parents and succeeds when the directory exists, so callers can
    // write into it at once.
    QDir().mkpath(dir);
    return dir;
}

QString PgAdmin() { return qEnvironmentVariable("TRADEBOOK_TEST_PG"); }

QString PgConnection(const QString& database) {
    QString admin = PgAdmin();
    // Only the "Initial Catalog=postgres" part is swapped: with database "bench_demo_s10" it
    // becomes "Initial Catalog=bench_demo_s10". A string without that text comes back unchanged.
    return admin.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + database);
}

// Copies every table of the SQLite file into the (initialised, empty) database connected.
void CopyInto(TDatabase& target, const QString& sqliteFile) {
    TDatabase source;
    ConnectOrThrow(source, QStringLiteral("Provider=QSQLITE;Data Source=") + sqliteFile);
    CopyDatabase(source, target);
}

void EnsurePgDatabase(const QString& name, const std::function<void(TDatabase&)>& fill) {
    TDatabase admin;
    ConnectOrThrow(admin, PgAdmin());
    QSqlQuery q = admin.OpenQuery("select count(*) from pg_database where datname=:n", {DBParam("n", name)});
    q.next();
    // A database that already exists is reused without being filled again, so the copy is made
    // once per name.
    if (q.value(0).toInt() > 0) return;
    admin.Execute("create database " + name);
    TDatabase db;
    ConnectOrThrow(db, PgConnection(name));
    CreateDatabase(db);
    fill(db);
    // The fresh tables get planner statistics before any benchmark queries them.
    db.Execute("analyze");
}

// A file kept from an older program is brought to the current schema, as the program does when
// it opens one, so that the benchmarks measure what a user gets (its indexes included).
void Upgrade(const QString& file) {
    ConnectOrThrow(Database, QStringLiteral("Provider=QSQLITE;Data Source=") + file);
    // A non-empty result names a backup file, removed here so repeated runs leave no copies beside
    // the benchmark file.
    const QString backup = UpgradeSchema();
    Database.SetConnected(false);
    if (!backup.isEmpty()) QFile::remove(backup);
}

QList<TBenchTarget> DemoTargets() {
    QList<TBenchTarget> out;
    const QStringList scales =
        qEnvironmentVariable("TRADEBOOK_BENCH_SCALES", QStringLiteral("10,100")).split(u',', Qt::SkipEmptyParts);
    for (const QString& scale : scales) {
        const QString file = BenchDir() + QStringLiteral("/demo-s%1.db").arg(scale);
        if (!QFile::exists(file)) {
            std::fprintf(stderr, "making %s\n", qPrintable(file));
            TDatabase db;
            // Filling goes to the ".part" name and is renamed only when done, so an interrupted
            // fill never passes the exists check above.
            ConnectOrThrow(db, QStringLiteral("Provider=QSQLITE;Data Source=") + file + ".part", true);
            CreateDatabase(db);
            DemoOptions options;
            options.scale = scale.toInt();
            // A fixed end date makes the data the same whenever the file is made.
            options.endDate = QDate(2026, 12, 31);
            FillDemoData(db, options);
            db.SetConnected(false);
            QFile::rename(file + ".part", file);
        }
        Upgrade(file);
        out << TBenchTarget{"SQLite-s" + scale, QStringLiteral("Provider=QSQLITE;Data Source=") + file, false, file, {}};
        if (!PgAdmin().isEmpty()) {
            const QString name = "bench_demo_s" + scale;
            EnsurePgDatabase(name, [&](TDatabase& db) { CopyInto(db, file); });
            out << TBenchTarget{"PostgreSQL-s" + scale, PgConnection(name), true, {}, name};
        }
    }
    return out;
}

double ResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void ConnectToTarget(const TBenchTarget& target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load(QStringLiteral("sa"));
    LoadDisplaySettings();
}
