// Importing 10,000 goods rows from a workbook into an SQLite database: reading the workbook,
// preparing and checking the rows, and saving them in one transaction. The goal is under
// ten seconds for the whole import.

#include "core/TDatabase.h"
#include "core/TTableExport.h"
#include "data/DatabaseCreator.h"
#include "tools/TImporter.h"
#include "tools/TWorkbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10'000;

// A goods workbook with the titles the goods importer maps by itself.
QString GoodsWorkbook(const QString& folder) {
    TDataSet rows;
    QList<TExportColumn> columns;
    for (const auto& [name, label] :
         {std::pair{"Code", "货号"}, {"Name", "品名"}, {"PartNo", "规格"}, {"Unit", "单位"}}) {
        columns.append({QString::fromUtf8(label), rows.Add<TWideStringField>(QString::fromLatin1(name))});
    }
    columns.append({QStringLiteral("入库价"), rows.Add<TFloatField>("InPrice")});
    columns.append({QStringLiteral("出库价"), rows.Add<TFloatField>("OutPrice")});
    rows.Open();
    for (int i = 0; i < Rows; ++i)
        rows.AppendRecord({QStringLiteral("G%1").arg(i, 6, 10, QChar(u'0')), QStringLiteral("货品%1").arg(i),
                           QStringLiteral("规格%1").arg(i % 37), QStringLiteral("件"), 10.0 + i % 50,
                           15.0 + i % 50});
    const QString file = folder + QStringLiteral("/goods.xlsx");
    ExportTable(rows, columns, TExportFormat::Excel, file);
    return file;
}

void ImportGoods(benchmark::State& state) {
    QTemporaryDir dir;
    const QString workbook = GoodsWorkbook(dir.path());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database.Connect(QStringLiteral("Provider=QSQLITE;Data Source=%1/db%2.db").arg(dir.path()).arg(++run),
                         true);
        CreateDatabase(Database);
        state.ResumeTiming();

        const TSheet sheet = ReadWorkbook(workbook).Sheets.value(0);
        auto importer = TImporter::ForWares();
        importer->Prepare(sheet, importer->AutoMapping(sheet.Titles()));
        if (!importer->Check().isEmpty() || !importer->Save()) state.SkipWithError("the import failed");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(ImportGoods)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
