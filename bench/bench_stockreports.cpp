// The stock reports on demonstration data (scale 10 and 100, about 100,000 and 1,100,000
// movement lines) on SQLite and, when TRADEBOOK_TEST_PG names a PostgreSQL server, on
// PostgreSQL: the receipt / issue / balance summary of one warehouse over the last year, the
// stock ledger of the busiest goods item over two years, and the stock list of every warehouse
// on a day half a year back. Goals: under 1 s, 50 ms and 2 s. The summary runs for the largest
// warehouse (1, about 40% of all lines) and a typical one (2), without a carry-forward (the
// whole history is replayed) and with one at the start of the period (made on the benchmark's
// copy and reversed afterwards). Wall and process CPU time are both reported: on a loaded
// machine the wall time is mostly waiting.
//
// Databases are made once and kept in TRADEBOOK_BENCH_DIR (default /tmp/tradebook-bench);
// TRADEBOOK_BENCH_SCALES ("10,100") picks the scales. A summary is printed at the end.

#include "BenchDatabases.h"

#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "stock/TStockBook.h"
#include "stock/TStockIoSums.h"
#include "stock/TStockSet.h"

#include "stock/TStockCarrier.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

QMap<QString, double> seconds; // "<what>/<target>" -> seconds of the last run
QMap<QString, double> cpuSeconds;

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Times one run into both maps.
template <class F> void Timed(const QString& key, F run) {
    QElapsedTimer t;
    t.start();
    const double cpu = CpuNow();
    run();
    seconds[key] = t.nsecsElapsed() / 1e9;
    cpuSeconds[key] = CpuNow() - cpu;
}

void Open(const TBenchTarget& target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load("sa");
    LoadDisplaySettings();
}

QDate LastDate() {
    QSqlQuery q = Database.OpenQuery("select max(BizDate) from sale");
    return q.next() ? TDatabase::ToDateTime(q.value(0)).date() : QDate::currentDate();
}

// range(0): the warehouse; range(1): 1 with a carry-forward at the start of the period.
void BM_IoSums(benchmark::State& state, TBenchTarget target) {
    Open(target);
    const int house = int(state.range(0));
    const bool carried = state.range(1) == 1;
    const QDate end = LastDate(), begin = end.addYears(-1).addDays(1);
    if (carried) {
        TStockCarrier::Uncarry(QDate(1900, 1, 1));
        TStockCarrier().Carry(begin.addDays(-1));
    }
    const QString key = QStringLiteral("sums-h%1%2/").arg(house).arg(carried ? "-carried" : "") + target.name;
    int rows = 0;
    for (auto _ : state) {
        TStockIoSums sums;
        sums.Where().HouseIdFld->SetAsInteger(house);
        sums.Where().BeginDateFld->SetValue(QDateTime(begin, {}));
        sums.Where().EndDateFld->SetValue(QDateTime(end, {}));
        Timed(key, [&] { sums.Calculate(); });
        rows = sums.RecordCount();
    }
    if (carried) TStockCarrier::Uncarry(QDate(1900, 1, 1));
    state.counters["goods"] = rows;
    state.counters["cpu_s"] = cpuSeconds[key];
}

void BM_Ledger(benchmark::State& state, TBenchTarget target) {
    Open(target);
    const QDate end = LastDate();
    QSqlQuery top = Database.OpenQuery("select d.WareId, count(*) from saledl d, sale m where d.MastId=m.Id and "
                                       "m.HouseId=1 group by d.WareId order by count(*) desc");
    const int ware = top.next() ? top.value(0).toInt() : 1;
    int rows = 0;
    for (auto _ : state) {
        TStockBook book;
        Timed("ledger/" + target.name, [&] { book.Calculate(1, ware, end, end.addYears(-2).addDays(1)); });
        rows = book.RecordCount();
    }
    state.counters["rows"] = rows;
}

void BM_StockListEveryHouse(benchmark::State& state, TBenchTarget target) {
    Open(target);
    const QDate day = LastDate().addMonths(-6);
    QList<int> houses;
    for (QSqlQuery q = Database.OpenQuery("select Id from warehouse order by Id"); q.next();) houses << q.value(0).toInt();
    double slowest = 0;
    for (auto _ : state) {
        Timed("stock/" + target.name, [&] {
            for (int house : houses) {
                QElapsedTimer one;
                one.start();
                TStockSet set;
                set.Where().HouseIdFld->SetAsInteger(house);
                set.Where().EndDateFld->SetValue(QDateTime(day, {}));
                set.Calculate();
                slowest = std::max(slowest, one.nsecsElapsed() / 1e9);
            }
        });
    }
    seconds["stock-slowest/" + target.name] = slowest;
    state.counters["cpu_s"] = cpuSeconds["stock/" + target.name];
    state.counters["warehouses"] = houses.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TBenchTarget& t : DemoTargets()) {
        benchmark::RegisterBenchmark(("IoSumsOneYear/" + t.name).toStdString().c_str(), BM_IoSums, t)
            ->ArgsProduct({{1, 2}, {0, 1}})->Iterations(3)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LedgerTwoYears/" + t.name).toStdString().c_str(), BM_Ledger, t)
            ->Iterations(10)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("StockListEveryWarehouse/" + t.name).toStdString().c_str(),
                                     BM_StockListEveryHouse, t)
            ->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nstock reports (goals: summary < 1 s, ledger < 50 ms, stock list of every warehouse < 2 s),\n"
                "wall / process CPU seconds:\n");
    for (auto it = seconds.cbegin(); it != seconds.cend(); ++it)
        std::printf("  %-36s %8.3f %8.3f\n", qPrintable(it.key()), it.value(), cpuSeconds.value(it.key()));
    std::printf("  (stock-slowest: the slowest single warehouse's wall time)\n");
    return 0;
}
