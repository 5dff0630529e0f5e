// tradebook-cli profit-months: the operating profit of each month of a period as CSV, the
// figures the profit window's chart draws. Sale lines not yet costed are reported on stderr.

#include "CliCommand.h"
#include "CliOptions.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "finance/TProfitByMonth.h"
#include "finance/TProfitSumset.h"

#include <QTextStream>

namespace {

// Same date rules as profit: both dates required and --to not before --from.
int RunProfitMonths(const QString& connection, const QStringList& args) {
    const CliOptions options(args, {QStringLiteral("--from"), QStringLiteral("--to")});
    const QDate from = options.Date(QStringLiteral("--from")), to = options.Date(QStringLiteral("--to"));
    if (!from.isValid() || !to.isValid())
        throw Exception(QStringLiteral("profit-months needs --from YYYY-MM-DD --to YYYY-MM-DD"));
    if (to < from) throw Exception(QStringLiteral("--to is before --from"));
    OpenForJob(connection);
    // The set serves two purposes: its Where carries the period into ProfitByMonth, and its Query,
    // run later, only supplies Uncosted.
    TProfitSumset period;
    period.Where.BeginDateFld->SetValue(QDateTime(from, {}));
    period.Where.EndDateFld->SetValue(QDateTime(to, {}));
    QTextStream out(stdout);
    out << "Month,Fund,Cost,Profit\n";
    const QString money = QStringLiteral("0.00");
    // One row per month that ProfitByMonth returns, with the month written as yyyy-MM and each
    // figure with two decimals.
    for (const RMonthProfit& month : ProfitByMonth(period.Where))
        out << month.Month.toString(QStringLiteral("yyyy-MM")) << ',' << FormatFloat(money, month.Fund) << ','
            << FormatFloat(money, month.Cost) << ',' << FormatFloat(money, month.Profit) << '\n';
    // Queried after the CSV is written, so the warning follows the figures. The exit code stays 0
    // either way.
    period.Query();
    if (period.Uncosted > 0)
        QTextStream(stderr) << "tradebook-cli: profit-months: " << period.Uncosted
                            << " sale lines of the period have no cost; run recost first\n";
    return 0;
}

CliRegistrar profitMonths({QStringLiteral("profit-months"), QStringLiteral("profit-months --from D --to D"),
                           QStringLiteral("print the operating profit of each month of the period as CSV"), true,
                           RunProfitMonths});

} // namespace
