// The document finders over a firm's whole history, and the export of what they found, on
// demonstration data of scale 100 (about 120,000 sales; TRADEBOOK_BENCH_SCALES picks others).
// Goal: the sale finder's whole-history list under 1 s on both engines; the export of that list
// to a workbook in bounded memory ("MB kept": resident memory the export leaves behind).

#include "BenchDatabases.h"

#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "core/TTableExport.h"
#include "data/DatabaseCreator.h"
#include "trade/TBuySet.h"
#include "trade/TSaleSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

template <class List> void BM_FinderWholeHistory(benchmark::State& state, TBenchTarget target) {
    ConnectToTarget(target);
    int rows = 0;
    for (auto _ : state) {
        List list;
        list.Condition().Reset(); // the finder after "重置": no period, no partner
        list.Open();
        rows = list.RecordCount();
    }
    state.counters["documents"] = rows;
}

void BM_SaleListExportXlsx(benchmark::State& state, TBenchTarget target) {
    ConnectToTarget(target);
    TSaleSet list;
    list.Condition().Reset();
    list.Open();
    QList<TExportColumn> columns;
    for (const char* name : {"Code", "BizDate", "ClientName", "HouseName", "SalemanName", "ShldFund1", "RecpFund1",
                             "Billman", "BillTime", "Checkman", "CheckTime", "Note"}) {
        const TField* field = list.DataSet()->FieldByName(QString::fromLatin1(name));
        columns << TExportColumn{field->DisplayLabel, field};
    }
    QTemporaryDir dir;
    const double before = ResidentMb();
    double peak = before;
    for (auto _ : state) {
        ExportTable(*list.DataSet(), columns, TExportFormat::Excel, dir.filePath(QStringLiteral("sales.xlsx")),
                    [&](int, int) { peak = std::max(peak, ResidentMb()); });
    }
    state.counters["rows"] = list.RecordCount();
    state.counters["MB peak growth"] = peak - before;
    state.counters["MB kept"] = ResidentMb() - before;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TRADEBOOK_BENCH_SCALES")) qputenv("TRADEBOOK_BENCH_SCALES", "100");
    for (const TBenchTarget& target : DemoTargets()) {
        benchmark::RegisterBenchmark(("SaleFinderWholeHistory/" + target.name).toStdString().c_str(),
                                     BM_FinderWholeHistory<TSaleSet>, target)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("BuyFinderWholeHistory/" + target.name).toStdString().c_str(),
                                     BM_FinderWholeHistory<TBuySet>, target)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("SaleListExportXlsx/" + target.name).toStdString().c_str(), BM_SaleListExportXlsx,
                                     target)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
