// Backing up the largest demonstration database (scale 100 by default) while the program has it open, against a
// plain copy of the file (the goal: at most twice the copy), with and without the checks that
// make the backup trustworthy; and moving the firm of scale 10 from SQLite to PostgreSQL and
// back (the goal: under a minute), each copy checked table by table.

#include "BenchDatabases.h"

#include "core/TDatabase.h"
#include "data/DatabaseCreator.h"
#include "tools/DatabaseCopy.h"
#include "tools/TBackup.h"
#include "tools/TableChecksums.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString DemoFile(const QString& scale) {
    for (const TBenchTarget& t : DemoTargets())
        if (!t.postgres && t.name == QStringLiteral("SQLite-s") + scale) return t.sqliteFile;
    return {};
}

// The backup is measured on the largest SQLite firm of TRADEBOOK_BENCH_SCALES (100 by default).
QString LargestDemoFile() {
    QString file;
    int largest = 0;
    for (const TBenchTarget& t : DemoTargets())
        if (const int scale = t.name.section(u's', -1).toInt(); !t.postgres && scale > largest) {
            largest = scale;
            file = t.sqliteFile;
        }
    return file;
}

void PlainCopy(benchmark::State& state) {
    const QString file = LargestDemoFile();
    if (file.isEmpty()) return state.SkipWithError("no SQLite firm among TRADEBOOK_BENCH_SCALES");
    QTemporaryDir dir(BenchDir() + QStringLiteral("/copy-XXXXXX"));
    for (auto _ : state) {
        QFile::remove(dir.filePath("copy.db"));
        if (!QFile::copy(file, dir.filePath("copy.db"))) state.SkipWithError("copy failed");
    }
    state.counters["MB"] = double(QFileInfo(file).size()) / 1e6;
}
BENCHMARK(PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The backup API's page copy alone, then the whole verified backup.
void BackupWhileOpen(benchmark::State& state) {
    const QString file = LargestDemoFile();
    if (file.isEmpty()) return state.SkipWithError("no SQLite firm among TRADEBOOK_BENCH_SCALES");
    ConnectOrThrow(Database, QStringLiteral("Provider=QSQLITE;Data Source=") + file);
    QTemporaryDir dir(BenchDir() + QStringLiteral("/backup-XXXXXX"));
    for (auto _ : state) TBackup::BackupTo(dir.filePath("demo.bak"));
    Database.SetConnected(false);
}
BENCHMARK(BackupWhileOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The online backup API's page copy alone, the part that replaces a copy of the open file.
void BackupApiPagesOnly(benchmark::State& state) {
    const QString file = LargestDemoFile();
    if (file.isEmpty()) return state.SkipWithError("no SQLite firm among TRADEBOOK_BENCH_SCALES");
    QTemporaryDir dir(BenchDir() + QStringLiteral("/pages-XXXXXX"));
    sqlite3* from = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        QFile::remove(dir.filePath("pages.db"));
        sqlite3* to = nullptr;
        sqlite3_open_v2(dir.filePath("pages.db").toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        sqlite3_exec(to, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr); // as TBackup does
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE) state.SkipWithError("backup failed");
        sqlite3_backup_finish(backup);
        sqlite3_close(to);
    }
    sqlite3_close(from);
}
BENCHMARK(BackupApiPagesOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void ChecksumsOnce(benchmark::State& state) {
    const QString file = LargestDemoFile();
    if (file.isEmpty()) return state.SkipWithError("no SQLite firm among TRADEBOOK_BENCH_SCALES");
    ConnectOrThrow(Database, QStringLiteral("Provider=QSQLITE;Data Source=") + file);
    for (auto _ : state) benchmark::DoNotOptimize(TableChecksums(Database));
    Database.SetConnected(false);
}
BENCHMARK(ChecksumsOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

// SQLite scale 10 to a new PostgreSQL database and from there to a new SQLite file.
void MigrateThereAndBack(benchmark::State& state) {
    const QString file = DemoFile(QStringLiteral("10"));
    if (file.isEmpty()) return state.SkipWithError("scale 10 is not among TRADEBOOK_BENCH_SCALES");
    if (PgAdmin().isEmpty()) return state.SkipWithError("TRADEBOOK_TEST_PG is not set");
    QTemporaryDir dir(BenchDir() + QStringLiteral("/migrate-XXXXXX"));
    TDatabase admin;
    ConnectOrThrow(admin, PgAdmin());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = QStringLiteral("bench_migrate_%1_%2").arg(QCoreApplication::applicationPid()).arg(++run);
        admin.Execute(QStringLiteral("create database ") + name);
        state.ResumeTiming();
        {
            TDatabase source, server;
            ConnectOrThrow(source, QStringLiteral("Provider=QSQLITE;Data Source=") + file);
            const TTableChecksums there = MigrateDatabase(source, PgConnection(name));
            ConnectOrThrow(server, PgConnection(name));
            const TTableChecksums again =
                MigrateDatabase(server, QStringLiteral("Provider=QSQLITE;Data Source=%1/back%2.db").arg(dir.path()).arg(run));
            if (!ChecksumDifference(there, again).isEmpty()) state.SkipWithError("the figures differ");
        }
        state.PauseTiming();
        admin.Execute(QStringLiteral("drop database ") + name);
        state.ResumeTiming();
    }
}
BENCHMARK(MigrateThereAndBack)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
