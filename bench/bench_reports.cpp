// Rendering a 1,000-row list to PDF: the goal is under two seconds.

#include "core/TDataSet.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TReportExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TDataSet> GoodsList(int rows) {
    auto ds = std::make_unique<TDataSet>();
    ds->Add<TStringField>("Code")->DisplayLabel = "货号";
    ds->Add<TWideStringField>("Name")->DisplayLabel = "商品名称";
    ds->Add<TWideStringField>("Spec")->DisplayLabel = "规格";
    ds->Add<TStringField>("Unit")->DisplayLabel = "单位";
    ds->Add<TFloatField>("Qty")->DisplayLabel = "数量";
    ds->Add<TCurrencyField>("Price")->DisplayLabel = "单价";
    ds->Add<TCurrencyField>("Amount")->DisplayLabel = "金额";
    ds->Open();
    // Amount is Qty × Price. For example, i=3 gives code SP00003, Qty 3, Price 15.5 and Amount
    // 46.5.
    for (int i = 1; i <= rows; ++i)
        ds->AppendRecord({QString("SP%1").arg(i, 5, 10, QChar('0')), QString("纯棉毛巾 %1 号").arg(i % 37),
                          QString("%1×140").arg(60 + i % 20), "条", double(i % 50), 12.5 + i % 9, (i % 50) * (12.5 + i % 9)});
    return ds;
}

void RenderListToPdf(benchmark::State& state) {
    // The row count comes from Arg(1000).
    auto rows = GoodsList(int(state.range(0)));
    TProjRep rep;
    rep.AddDataSets({rows.get()});
    rep.Template() = ListTemplate("商品库存表");
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        // Each iteration lays out the report anew and writes it to the same file. The page count
        // is taken from the last report.
        const TPreparedReport report = rep.Prepare();
        ExportPdf(report, dir.filePath("list.pdf"));
        pages = int(report.Pages.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(RenderListToPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

void LayOutListOnly(benchmark::State& state) {
    auto rows = GoodsList(int(state.range(0)));
    TProjRep rep;
    rep.AddDataSets({rows.get()});
    rep.Template() = ListTemplate("商品库存表");
    // Layout only, with no PDF written. Comparing this with RenderListToPdf separates the export
    // cost.
    for (auto _ : state) benchmark::DoNotOptimize(rep.Prepare());
}
BENCHMARK(LayOutListOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already named, so rendering needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
