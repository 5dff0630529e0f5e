// The sales analyses on demonstration data of scale 100 (about 560,000 sale lines;
// TRADEBOOK_BENCH_SCALES picks others). Goals: the cross-tab by goods with its month columns
// over every line under 0.5 s on SQLite and 1 s on PostgreSQL, in under 200 MB ("MB peak
// growth": resident memory the refresh adds); the detail list of one month with every
// condition filled under 0.2 s.

#include "BenchDatabases.h"

#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "trade/TSaleDetails.h"
#include "trade/TSaleSumView.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// The last business date of the firm.
QDate LastDate() {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select max(BizDate) from sale"));
    q.next();
    return TDatabase::ToDateTime(q.value(0)).date();
}

void BM_SaleCrossTabByGoods(benchmark::State& state, TBenchTarget target, bool twelveMonths) {
    ConnectToTarget(target);
    const QDate last = LastDate();
    int rows = 0;
    double peak = 0;
    for (auto _ : state) {
        const double before = ResidentMb();
        TSaleSumWare tab;
        if (twelveMonths) {
            tab.Condition().xBeginDateFld->SetValue(QDateTime(last.addMonths(-12).addDays(1), QTime(0, 0)));
            tab.Condition().xEndDateFld->SetValue(QDateTime(last, QTime(0, 0)));
        }
        tab.Refresh();
        rows = tab.RecordCount();
        peak = std::max(peak, ResidentMb() - before);
    }
    QSqlQuery lines = Database.OpenQuery(QStringLiteral("select count(*) from saledl"));
    lines.next();
    state.counters["sale lines"] = lines.value(0).toDouble();
    state.counters["rows"] = rows;
    state.counters["MB peak growth"] = peak;
}

// One month of sale lines with the customer, district, warehouse, salesman, type, goods item,
// category, goods code, look-up code and name of a line of that month.
void BM_SaleDetailsOneMonthEveryCondition(benchmark::State& state, TBenchTarget target) {
    ConnectToTarget(target);
    const QDate last = LastDate();
    const QDate first(last.year(), last.month(), 1);
    QSqlQuery q = Database.OpenQuery(
        QStringLiteral("select m.ClientId, l.Code, m.HouseId, m.SalemanId, m.TypeId, d.WareId, a.Code, w.Code, "
                       "w.LookId, w.Name from ((((sale m inner join saledl d on m.Id=d.MastId) inner join ware w on "
                       "w.Id=d.WareId) left join wareclass a on a.Id=w.ClassId) left join client c on "
                       "c.Id=m.ClientId) left join districts l on l.Id=c.DistrictId where m.BizDate>=") +
        Database.DateToSql(first) + Database.Dialect().Limit(1));
    if (!q.next()) {
        state.SkipWithError("no sale in the last month");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        TSaleDetails details;
        TSaleCondition& c = details.Condition();
        c.xBeginDateFld->SetValue(QDateTime(first, QTime(0, 0)));
        c.xEndDateFld->SetValue(QDateTime(last, QTime(0, 0)));
        c.xClientIdFld->SetValue(q.value(0));
        c.xDistCodeFld->SetValue(q.value(1));
        c.xHouseIdFld->SetValue(q.value(2));
        c.xSalemanIdFld->SetValue(q.value(3));
        c.xTypeIdFld->SetValue(q.value(4));
        c.xWareIdFld->SetValue(q.value(5));
        c.xWareClassIdFld->SetValue(q.value(6));
        c.xWareCodeFld->SetValue(q.value(7));
        c.xWareLookIdFld->SetValue(q.value(8));
        c.xWareNameFld->SetValue(q.value(9));
        details.Open();
        rows = details.RecordCount();
    }
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TRADEBOOK_BENCH_SCALES")) qputenv("TRADEBOOK_BENCH_SCALES", "100");
    for (const TBenchTarget& target : DemoTargets()) {
        benchmark::RegisterBenchmark(("SaleCrossTabByGoodsAllLines/" + target.name).toStdString().c_str(),
                                     BM_SaleCrossTabByGoods, target, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("SaleCrossTabByGoods12Months/" + target.name).toStdString().c_str(),
                                     BM_SaleCrossTabByGoods, target, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("SaleDetailsOneMonthEveryCondition/" + target.name).toStdString().c_str(),
                                     BM_SaleDetailsOneMonthEveryCondition, target)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
