// tradebook-cli profit: the operating profit summary of a period as CSV. Sale lines not yet
// costed are reported on stderr, since their margin would otherwise read as full.

#include "CliCommand.h"
#include "CliOptions.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TTableExport.h"
#include "finance/TProfitSumset.h"

#include <QTextStream>

namespace {

// A null cell prints as an empty field; any other value is formatted with the "0.00" pattern, two
// decimals.
QString Money(const QVariant& value) {
    return value.isNull() ? QString() : FormatFloat(QStringLiteral("0.00"), value.toDouble());
}

// Both dates are required, and --to must not come before --from. Equal dates give a one-day
// period.
int RunProfit(const QString& connection, const QStringList& args) {
    const CliOptions options(args, {QStringLiteral("--from"), QStringLiteral("--to")});
    const QDate from = options.Date(QStringLiteral("--from")), to = options.Date(QStringLiteral("--to"));
    if (!from.isValid() || !to.isValid()) throw Exception(QStringLiteral("profit needs --from YYYY-MM-DD --to YYYY-MM-DD"));
    if (to < from) throw Exception(QStringLiteral("--to is before --from"));
    OpenForJob(connection);
    TProfitSumset profit;
    // The dates go into the Where fields as midnight QDateTime values.
    profit.Where.BeginDateFld->SetValue(QDateTime(from, {}));
    profit.Where.EndDateFld->SetValue(QDateTime(to, {}));
    profit.Query();
    QTextStream out(stdout);
    out << "TypeName,ItemName,Fund,Cost,Profit\n";
    TDataSet* set = profit.DataSet();
    // Reads cells by row number and each field's column index instead of moving a cursor through
    // the data set.
    for (int row = 0; row < set->RecordCount(); ++row)
        out << CsvValue(set->CellValue(row, profit.TypeNameFld->Index()).toString()) << ','
            << CsvValue(set->CellValue(row, profit.ItemNameFld->Index()).toString()) << ','
            << Money(set->CellValue(row, profit.FundFld->Index())) << ','
            << Money(set->CellValue(row, profit.CostFld->Index())) << ','
            << Money(set->CellValue(row, profit.ProfitFld->Index())) << '\n';
    // Uncosted is read after Query. When it is positive a warning goes to stderr but the exit code
    // stays 0, so the CSV on stdout is still complete.
    if (profit.Uncosted > 0) {
        QTextStream err(stderr);
        err << "tradebook-cli: profit: " << profit.Uncosted
            << " sale lines of the period have no cost (not computed yet, or 0 for goods issued without "
               "stock); run recost first\n";
    }
    return 0;
}

CliRegistrar profit({QStringLiteral("profit"), QStringLiteral("profit --from D --to D"),
                     QStringLiteral("print the operating profit summary of the period as CSV"), true, RunProfit});

} // namespace
