// tradebook-cli balances: every customer's (supplier's) balance at the end of a day as CSV.

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TDatabase.h"
#include "core/TTableExport.h"
#include "finance/TBalanceCalc.h"

#include <QSqlQuery>
#include <QTextStream>

namespace {

// Options may come in any order, and a repeated option keeps its last value. A missing or wrong
// --side is reported only after all arguments have been read, still before connecting.
int RunBalances(const QString& connection, const QStringList& arguments) {
    QStringList args = arguments;
    QString side;
    QDate date;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // A trailing --side or --date with no value falls through to the unknown-argument error.
        if (option == QLatin1String("--side") && !args.isEmpty())
            side = args.takeFirst();
        else if (option == QLatin1String("--date") && !args.isEmpty()) {
            date = QDate::fromString(args.takeFirst(), Qt::ISODate);
            if (!date.isValid()) throw Exception(QStringLiteral("balances: --date needs a date yyyy-mm-dd"));
        } else
            throw Exception(QStringLiteral("balances: unknown argument %1").arg(option));
    }
    if (side != QLatin1String("in") && side != QLatin1String("out"))
        throw Exception(QStringLiteral("balances needs --side in (customers) or --side out (suppliers)"));
    OpenForJob(connection);
    const TSide which = side == QLatin1String("in") ? TSide::Receivable : TSide::Payable;
    TBalanceCalc calc(which);
    calc.Calc(date);
    QTextStream out(stdout);
    out << "ClientId,ClientName,Balance\n";
    // The partner table named by the side is listed in Id order. The header says ClientId and
    // ClientName for suppliers as well.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Name from %1 order by Id").arg(SideOf(which).Partner));
         q.next();) {
        const int id = q.value(0).toInt();
        // Fetch gives the partner's figures; only Balance is printed, with two decimals.
        out << id << ',' << CsvValue(q.value(1).toString()) << ','
            << FormatFloat(QStringLiteral("0.00"), calc.Fetch(id).Balance) << '\n';
    }
    return 0;
}

const CliRegistrar balances({.name = QStringLiteral("balances"),
                             .usage = QStringLiteral("balances --side in|out [--date D]"),
                             .description = QStringLiteral("every customer's or supplier's balance as CSV"),
                             .run = RunBalances});

} // namespace
