// A list of 1,000,000 rows: client-side sort and filter of its data set, and a grid that
// opens on it and scrolls to the end. Run with QT_QPA_PLATFORM=offscreen where no display is.

#include "core/TDataSet.h"
#include "ui/grid/TqyDBGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 1'000'000;

// Goods-like rows: codes, Chinese names from a few words, quantities, amounts, warehouses.
TDataSet& Goods() {
    // Built once per process and shared by every benchmark below. Later calls find it active and
    // return it unchanged.
    static TDataSet data;
    if (data.Active()) return data;
    data.Add<TStringField>("Code");
    data.Add<TWideStringField>("Name");
    data.Add<TFloatField>("Qty");
    data.Add<TCurrencyField>("Fund");
    data.Add<TIntegerField>("HouseId");
    data.Open();
    const QStringList words{QStringLiteral("棉布"), QStringLiteral("丝绸"), QStringLiteral("麻布"), QStringLiteral("毛料"),
                            QStringLiteral("化纤"), QStringLiteral("针织"), QStringLiteral("印花"), QStringLiteral("牛仔")};
    // A fixed seed with unsigned 32-bit wrap-around gives the same million rows on every run.
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    data.DisableControls();
    for (int i = 0; i < Rows; ++i) {
        const quint32 r = next();
        // Code is "W" plus r % 900000 padded to six digits (42 gives W000042). The name joins two
        // of the eight words and a number 0..99. Qty is 0..999, Fund 0.00..999.99 and HouseId
        // 0..6.
        data.AppendRecord({QStringLiteral("W%1").arg(r % 900000, 6, 10, QChar(u'0')),
                           words[r % 8] + words[(r >> 8) % 8] + QString::number((r >> 16) % 100), double(r % 1000),
                           (r % 100000) / 100.0, int(r % 7)});
    }
    data.EnableControls();
    return data;
}

void SortByName(benchmark::State& state) {
    TDataSet& data = Goods();
    for (auto _ : state) {
        // Only the sort is timed. Clearing it while paused makes each iteration sort from the
        // unsorted order.
        data.SetSort("Name");
        state.PauseTiming();
        data.SetSort(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(SortByName)->Unit(benchmark::kMillisecond);

void SortByQtyDescThenCode(benchmark::State& state) {
    TDataSet& data = Goods();
    for (auto _ : state) {
        data.SetSort("Qty DESC, Code");
        state.PauseTiming();
        data.SetSort(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(SortByQtyDescThenCode)->Unit(benchmark::kMillisecond);

void QuickFilterOnTextFields(benchmark::State& state) {
    TDataSet& data = Goods();
    // The filter text is built once, outside the timed loop.
    const QString filter = TqyDBGrid::QuickFilterText(data, QStringLiteral("丝绸"));
    for (auto _ : state) {
        data.SetFilter(filter);
        benchmark::DoNotOptimize(data.RecordCount());
        // Clearing the filter is timed along with setting it.
        data.SetFilter(QString());
    }
}
BENCHMARK(QuickFilterOnTextFields)->Unit(benchmark::kMillisecond);

void FilterByNumber(benchmark::State& state) {
    TDataSet& data = Goods();
    for (auto _ : state) {
        data.SetFilter("HouseId=3 and Qty > 500");
        benchmark::DoNotOptimize(data.RecordCount());
        data.SetFilter(QString());
    }
}
BENCHMARK(FilterByNumber)->Unit(benchmark::kMillisecond);

void GridOpensAndScrollsToTheEnd(benchmark::State& state) {
    TDataSet& data = Goods();
    for (auto _ : state) {
        // A fresh grid each iteration, so opening on a million rows is part of the measurement.
        TqyDBGrid grid;
        grid.resize(800, 600);
        grid.SetDataSet(&data);
        grid.show();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        // grab renders the viewport after the scroll, and DoNotOptimize keeps the pixmap from
        // being discarded.
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
}
BENCHMARK(GridOpensAndScrollsToTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform is chosen then. An explicit setting
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
