// tradebook-cli summary: the receipt / issue / balance summary of a warehouse over a period, or
// with --by-type the summary by movement type, as CSV.

#include "CliCommand.h"
#include "CliOptions.h"
#include "Csv.h"
#include "core/Errors.h"
#include "stock/TStockIoSums.h"
#include "stock/TStockIoTypeSums.h"

#include <QTextStream>
#include <memory>

namespace {

// The goods id and code, then every figure.
void Print(const TStockIoReport& set) {
    // The figures are every field whose index is at or after StockAFld's. Of the fields before it,
    // only WareId and WareCode are printed, in the first two columns.
    QList<TField*> figures;
    for (TField* f : set.DataSet()->Fields())
        if (f->Index() >= set.StockAFld->Index()) figures << f;
    QTextStream out(stdout);
    out << "WareId,WareCode";
    for (const TField* f : figures) out << ',' << f->FieldName;
    out << '\n';
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        out << set.WareIdFld->AsInteger() << ',' << CsvField(set.WareCodeFld->AsString());
        // A null figure prints as an empty field rather than 0.
        for (const TField* f : figures) out << ',' << (f->IsNull() ? QString() : Money(f->AsFloat()));
        out << '\n';
    }
}

int RunSummary(const QString& connection, const QStringList& args) {
    const CliOptions options(args, {QStringLiteral("--house"), QStringLiteral("--begin"), QStringLiteral("--end")},
                             {QStringLiteral("--by-type"), QStringLiteral("--moved")});
    const int house = options.Id(QStringLiteral("--house"));
    const QDate begin = options.Date(QStringLiteral("--begin")), end = options.Date(QStringLiteral("--end"));
    // House, begin and end are all required, and end must not come before begin.
    if (house == 0 || !begin.isValid() || !end.isValid())
        throw Exception(QStringLiteral("summary needs --house ID --begin YYYY-MM-DD --end YYYY-MM-DD"));
    if (end < begin) throw Exception(QStringLiteral("--end is before --begin"));
    OpenForJob(connection);
    RequireWarehouse(house);
    std::unique_ptr<TStockIoReport> sums;
    // Both report kinds are used through TStockIoReport, so setting the period, calculating and
    // printing are the same for either.
    if (options.Has(QStringLiteral("--by-type"))) sums = std::make_unique<TStockIoTypeSums>();
    else sums = std::make_unique<TStockIoSums>();
    sums->Where().HouseIdFld->SetAsInteger(house);
    sums->Where().BeginDateFld->SetValue(QDateTime(begin, {}));
    sums->Where().EndDateFld->SetValue(QDateTime(end, {}));
    sums->Calculate();
    // Called after Calculate with the --moved flag either way, so the call is also made, with
    // false, when the flag is absent.
    sums->HideRowsWithoutMovement(options.Has(QStringLiteral("--moved")));
    Print(*sums);
    return 0;
}

CliRegistrar summary({QStringLiteral("summary"),
                      QStringLiteral("summary --house ID --begin DATE --end DATE [--by-type] [--moved]"),
                      QStringLiteral("print the receipt/issue/balance summary as CSV; --moved: moved goods only"), true,
                      RunSummary});

} // namespace
