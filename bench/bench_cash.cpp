// Cash and bank, profit and cost rate on demonstration data of scale 100 (TRADEBOOK_BENCH_SCALES
// picks others). Goals on both engines: every account's balance at a date under 0.5 s; the
// operating profit summary of a year under 1 s once the sale costs are computed. The profit is
// measured on a costed copy of the shared file (cash28-costed-sN.db beside it, made with
// tradebook-cli recost), so that the shared file stays as other benchmarks expect it.

#include "BenchDatabases.h"

#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "finance/TBankBook.h"
#include "finance/TBankFundCalc.h"
#include "finance/TBankFundSet.h"
#include "finance/TProfitByMonth.h"
#include "finance/TProfitSumset.h"
#include "finance/TWareClassCostRateSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

const QDate Last(2026, 12, 31);

void Connect(const TBenchTarget& target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load(QStringLiteral("sa"));
    LoadDisplaySettings();
}

void BM_AccountsAtADate(benchmark::State& state, TBenchTarget target) {
    Connect(target);
    int count = 0;
    for (auto _ : state) {
        TBankFundCalc calc;
        calc.Calc(Last);
        double sum = 0;
        count = 0;
        for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id from fn_bank")); q.next(); ++count)
            sum += calc.Fetch(q.value(0).toInt());
        benchmark::DoNotOptimize(sum);
    }
    state.counters["accounts"] = count;
}

void BM_AccountList(benchmark::State& state, TBenchTarget target) {
    Connect(target);
    for (auto _ : state) {
        TBankFundSet set;
        set.Query();
        benchmark::DoNotOptimize(set.DataSet()->RecordCount());
    }
}

// The busiest account (the shops' cash) over the two years.
void BM_BankBookOfTwoYears(benchmark::State& state, TBenchTarget target) {
    Connect(target);
    QSqlQuery busiest = Database.OpenQuery(
        QStringLiteral("select RecpBankId, count(*) from sale where RecpBankId is not null group by RecpBankId order by 2 desc"));
    const int account = busiest.next() ? busiest.value(0).toInt() : 1;
    int lines = 0;
    for (auto _ : state) {
        TBankBook book;
        book.Query(account, QDate(2025, 1, 1), Last);
        lines = book.DataSet()->RecordCount();
    }
    state.counters["lines"] = lines;
}

void BM_ProfitOfAYear(benchmark::State& state, TBenchTarget target) {
    Connect(target);
    int uncosted = 0;
    for (auto _ : state) {
        TProfitSumset profit;
        profit.Where.BeginDateFld->SetValue(QDateTime(QDate(2026, 1, 1), {}));
        profit.Where.EndDateFld->SetValue(QDateTime(Last, {}));
        profit.Query();
        uncosted = profit.Uncosted;
    }
    state.counters["uncosted"] = uncosted;
}

// The profit window's chart: the summary once per month.
void BM_ProfitByMonthOfAYear(benchmark::State& state, TBenchTarget target) {
    Connect(target);
    int months = 0;
    for (auto _ : state) {
        TProfitWhere where;
        where.BeginDateFld->SetValue(QDateTime(QDate(2026, 1, 1), {}));
        where.EndDateFld->SetValue(QDateTime(Last, {}));
        months = int(ProfitByMonth(where).size());
    }
    state.counters["months"] = months;
}

void BM_CostRateByCategoryOfAYear(benchmark::State& state, TBenchTarget target) {
    Connect(target);
    int rows = 0;
    for (auto _ : state) {
        TWareClassCostRateSet set;
        set.Where.BeginDateFld->SetValue(QDateTime(QDate(2026, 1, 1), {}));
        set.Where.EndDateFld->SetValue(QDateTime(Last, {}));
        set.Query();
        rows = set.DataSet()->RecordCount();
    }
    state.counters["rows"] = rows;
}

// The costed copy of a shared target, on the same engine; none when it has not been made.
std::optional<TBenchTarget> Costed(const TBenchTarget& shared, const QString& scale) {
    const QString file = BenchDir() + QStringLiteral("/cash28-costed-s%1.db").arg(scale);
    if (!QFile::exists(file)) return std::nullopt;
    if (!shared.postgres)
        return TBenchTarget{"SQLite-costed-s" + scale, QStringLiteral("Provider=QSQLITE;Data Source=") + file, false, file, {}};
    const QString name = "bench_cash28_costed_s" + scale;
    EnsurePgDatabase(name, [&](TDatabase& db) { CopyInto(db, file); });
    return TBenchTarget{"PostgreSQL-costed-s" + scale, PgConnection(name), true, {}, name};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TRADEBOOK_BENCH_SCALES")) qputenv("TRADEBOOK_BENCH_SCALES", "100");
    for (const TBenchTarget& target : DemoTargets()) {
        const std::string name = "/" + target.name.toStdString();
        benchmark::RegisterBenchmark(("AccountsAtADate" + name).c_str(), BM_AccountsAtADate, target)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("AccountList" + name).c_str(), BM_AccountList, target)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BankBookOfTwoYears" + name).c_str(), BM_BankBookOfTwoYears, target)
            ->Unit(benchmark::kMillisecond);
        const QString scale = target.name.section(QStringLiteral("-s"), -1);
        const TBenchTarget costed = Costed(target, scale).value_or(target);
        const std::string costedName = "/" + costed.name.toStdString();
        benchmark::RegisterBenchmark(("ProfitOfAYear" + costedName).c_str(), BM_ProfitOfAYear, costed)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ProfitByMonthOfAYear" + costedName).c_str(), BM_ProfitByMonthOfAYear, costed)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("CostRateByCategoryOfAYear" + costedName).c_str(), BM_CostRateByCategoryOfAYear, costed)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
