// Receivables and payables on demonstration data of scale 100 (about 120,000 sales;
// TRADEBOOK_BENCH_SCALES picks others), for customers and for suppliers. Goals on both engines:
// every partner's balance at a date under 0.5 s, the summary of a year under 1 s, one partner's
// ledger over the two years under 0.1 s. The ledgers are measured for the busiest partner (the
// shops' walk-in customer, whose every till sale is a document) and for the next busiest.

#include "BenchDatabases.h"

#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "finance/TBalanceCalc.h"
#include "finance/TFundSummary.h"
#include "finance/TPartnerLedger.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

const QDate First(2025, 1, 1), Last(2026, 12, 31);

void Connect(const TBenchTarget& target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load(QStringLiteral("sa"));
    LoadDisplaySettings();
}

void BM_BalancesAtADate(benchmark::State& state, TBenchTarget target, TSide side) {
    Connect(target);
    const QString partners = QStringLiteral("select Id from %1").arg(SideOf(side).Partner);
    int count = 0;
    for (auto _ : state) {
        TBalanceCalc calc(side);
        calc.Calc(Last);
        double sum = 0;
        count = 0;
        for (QSqlQuery q = Database.OpenQuery(partners); q.next(); ++count) sum += calc.Fetch(q.value(0).toInt()).Balance;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["partners"] = count;
}

void BM_SummaryOfAYear(benchmark::State& state, TBenchTarget target, TSide side) {
    Connect(target);
    qsizetype rows = 0;
    for (auto _ : state) {
        TFundSummary summary(side);
        rows = summary.Query({}, QDate(2026, 1, 1), Last).size();
    }
    state.counters["rows"] = double(rows);
}

void BM_LedgerOfTwoYears(benchmark::State& state, TBenchTarget target, TSide side, TPartnerLedger::TDetail detail,
                         int rank) {
    Connect(target);
    const TFinanceSide& s = SideOf(side);
    // The partner of that rank by the number of goods documents (0: the busiest).
    QSqlQuery busiest = Database.OpenQuery(
        QStringLiteral("select ClientId, count(*) from %1 group by ClientId order by 2 desc, 1").arg(s.Trade));
    for (int i = 0; i < rank; ++i) busiest.next();
    const int partner = busiest.next() ? busiest.value(0).toInt() : 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        TPartnerLedger ledger(side, detail);
        lines = ledger.Query(partner, First, Last).size();
    }
    state.counters["lines"] = double(lines);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TRADEBOOK_BENCH_SCALES")) qputenv("TRADEBOOK_BENCH_SCALES", "100");
    for (const TBenchTarget& target : DemoTargets()) {
        for (TSide side : {TSide::Receivable, TSide::Payable}) {
            const std::string name = (side == TSide::Receivable ? "/customers/" : "/suppliers/") + target.name.toStdString();
            benchmark::RegisterBenchmark(("BalancesAtADate" + name).c_str(), BM_BalancesAtADate, target, side)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
            benchmark::RegisterBenchmark(("SummaryOfAYear" + name).c_str(), BM_SummaryOfAYear, target, side)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
            for (int rank : {0, 1}) {
                const std::string ranked = (rank == 0 ? "/busiest" : "/next") + name;
                benchmark::RegisterBenchmark(("LedgerOfTwoYears" + ranked).c_str(), BM_LedgerOfTwoYears, target, side,
                                             TPartnerLedger::TDetail::ByDocument, rank)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(5);
                benchmark::RegisterBenchmark(("GoodsLedgerOfTwoYears" + ranked).c_str(), BM_LedgerOfTwoYears, target,
                                             side, TPartnerLedger::TDetail::ByGoods, rank)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(5);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
