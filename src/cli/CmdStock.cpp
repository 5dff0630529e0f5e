// tradebook-cli recost / carry / uncarry / stock: the costing batch jobs and the stock list of
// a warehouse as CSV.

#include "CliCommand.h"
#include "CliOptions.h"
#include "Csv.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "stock/TCostUpdate.h"
#include "stock/TStockCarrier.h"
#include "stock/TStockSet.h"

#include <QTextStream>

namespace {

// Exactly one ISO date argument. No argument, two arguments or text that fails to parse all throw
// with the command's name.
QDate DateArgument(const QStringList& args, const QString& command) {
    const QDate date = args.size() == 1 ? QDate::fromString(args.first(), Qt::ISODate) : QDate();
    if (!date.isValid()) throw Exception(QStringLiteral("%1 needs one date yyyy-mm-dd").arg(command));
    return date;
}

// Progress on stderr, at most a hundred lines.
TCalcProgressEvent Progress(const QString& what) {
    // last starts at -1, so the first call always prints. The mutable lambda remembers the last
    // percent and skips calls that give the same one, so each percent value prints once. For
    // example, with count 400 nothing prints for positions 1 to 3, and position 4 prints 1%. A
    // count of 0 reports 100%.
    return [what, last = -1](int count, int position) mutable {
        const int percent = count > 0 ? position * 100 / count : 100;
        if (percent == last) return;
        last = percent;
        QTextStream(stderr) << what << ' ' << percent << "%\n";
    };
}

int RunRecost(const QString& connection, const QStringList& args) {
    // --all is accepted only as the sole argument; any other non-empty list is refused.
    const bool all = args == QStringList{QStringLiteral("--all")};
    if (!args.isEmpty() && !all) throw Exception(QStringLiteral("recost takes only --all"));
    OpenForJob(connection);
    TCostUpdate update;
    update.All = all;
    update.OnProgress = Progress(QStringLiteral("recost"));
    // Execute returns the number of sale lines written, and that count is reported on stderr.
    const int written = update.Execute();
    QTextStream(stderr) << "recost: " << written << " sale lines got a new cost\n";
    return 0;
}

int RunCarry(const QString& connection, const QStringList& args) {
    const QDate date = DateArgument(args, QStringLiteral("carry"));
    OpenForJob(connection);
    TStockCarrier carrier;
    // Carry reports through the same once-per-percent reporter as recost.
    carrier.CalcProgressEvent = Progress(QStringLiteral("carry"));
    carrier.Carry(date);
    return 0;
}

int RunUncarry(const QString& connection, const QStringList& args) {
    const QDate date = DateArgument(args, QStringLiteral("uncarry"));
    OpenForJob(connection);
    // Uncarry is called on the class and reports no progress.
    TStockCarrier::Uncarry(date);
    return 0;
}

// --house is required and --date optional. Without a valid date EndDateFld is left as the set has
// it.
int RunStock(const QString& connection, const QStringList& args) {
    const CliOptions options(args, {QStringLiteral("--house"), QStringLiteral("--date")});
    const int house = options.Id(QStringLiteral("--house"));
    const QDate date = options.Date(QStringLiteral("--date"));
    if (house == 0) throw Exception(QStringLiteral("stock needs --house ID"));
    OpenForJob(connection);
    RequireWarehouse(house);
    TStockSet set;
    set.Where().HouseIdFld->SetAsInteger(house);
    // The date goes in as midnight of that day.
    if (date.isValid()) set.Where().EndDateFld->SetValue(QDateTime(date, {}));
    set.Calculate();
    QTextStream out(stdout);
    out << "WareId,WareCode,StockQty,AvgPrice,CostFund\n";
    TDataSet* ds = set.DataSet();
    // The quantity prints with Exact, the shortest text that reads back as the same number, and
    // both amounts print with Money at four decimals.
    for (ds->First(); !ds->Eof(); ds->Next())
        out << set.WareIdFld->AsInteger() << ',' << CsvField(set.WareCodeFld->AsString()) << ','
            << Exact(set.StockQtyFld->AsFloat()) << ',' << Money(set.AvgPriceFld->AsFloat()) << ','
            << Money(set.CostFundFld->AsFloat()) << '\n';
    return 0;
}

CliRegistrar recost({QStringLiteral("recost"), QStringLiteral("recost [--all]"),
                     QStringLiteral("recalculate the sale costs a change cleared; --all: every one (progress on stderr)"),
                     true,
                     RunRecost});
CliRegistrar carry({QStringLiteral("carry"), QStringLiteral("carry YYYY-MM-DD"),
                    QStringLiteral("carry the stock forward to that date"), true, RunCarry});
CliRegistrar uncarry({QStringLiteral("uncarry"), QStringLiteral("uncarry YYYY-MM-DD"),
                      QStringLiteral("remove the carry-forwards ending on or after that date"), true, RunUncarry});
CliRegistrar stock({QStringLiteral("stock"), QStringLiteral("stock --house ID [--date YYYY-MM-DD]"),
                    QStringLiteral("print the stock list of a warehouse as CSV"), true, RunStock});

} // namespace
