// Backing up the demonstration database of scale 100 while the program has it open, against a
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

namespace {

QString DemoFile(const QString& scale) {
    for (const TBenchTarget& t : DemoTargets())
        if (!t.postgres && t.name == QStringLiteral("SQLite-s") + scale) return t.sqliteFile;
    return {};
}

void PlainCopy(benchmark::State& state) {
    const QString file = DemoFile(QStringLiteral("100"));
    if (file.isEmpty()) return state.SkipWithError("scale 100 is not among TRADEBOOK_BENCH_SCALES");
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
    const QString file = DemoFile(QStringLiteral("100"));
    if (file.isEmpty()) return state.SkipWithError("scale 100 is not among TRADEBOOK_BENCH_SCALES");
    ConnectOrThrow(Database, QStringLiteral("Provider=QSQLITE;Data Source=") + file);
    QTemporaryDir dir(BenchDir() + QStringLiteral("/backup-XXXXXX"));
    for (auto _ : state) TBackup::BackupTo(dir.filePath("demo.bak"));
    Database.SetConnected(false);
}
BENCHMARK(BackupWhileOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void ChecksumsOnce(benchmark::State& state) {
    const QString file = DemoFile(QStringLiteral("100"));
    if (file.isEmpty()) return state.SkipWithError("scale 100 is not among TRADEBOOK_BENCH_SCALES");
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
            TDatabase source, server, back;
            ConnectOrThrow(source, QStringLiteral("Provider=QSQLITE;Data Source=") + file);
            ConnectOrThrow(server, PgConnection(name));
            const TTableChecksums there = MigrateDatabase(source, server);
            ConnectOrThrow(back, QStringLiteral("Provider=QSQLITE;Data Source=%1/back%2.db").arg(dir.path()).arg(run), true);
            const TTableChecksums again = MigrateDatabase(server, back);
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
