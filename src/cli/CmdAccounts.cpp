// tradebook-cli accounts: every cash and bank account's balance at the end of a day as CSV.

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TDatabase.h"
#include "core/TTableExport.h"
#include "finance/TBankFundCalc.h"

#include <QSqlQuery>
#include <QTextStream>

namespace {

// The only option is --date; without it the date stays null and Calc receives it as it is.
int RunAccounts(const QString& connection, const QStringList& arguments) {
    QStringList args = arguments;
    QDate date;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // A trailing --date with no value is not given one and is reported as an unknown argument.
        if (option == QLatin1String("--date") && !args.isEmpty()) {
            date = QDate::fromString(args.takeFirst(), Qt::ISODate);
            if (!date.isValid()) throw Exception(QStringLiteral("accounts: --date needs a date yyyy-mm-dd"));
        } else
            throw Exception(QStringLiteral("accounts: unknown argument %1").arg(option));
    }
    // The arguments are checked before connecting, so a bad command line fails without touching
    // the database.
    OpenForJob(connection);
    TBankFundCalc calc;
    calc.Calc(date);
    QTextStream out(stdout);
    out << "BankId,BankName,Balance\n";
    // One CSV row per fn_bank row in Id order, with the name passed through CsvValue and the
    // balance from the calculation printed with two decimals.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Name from fn_bank order by Id")); q.next();) {
        const int id = q.value(0).toInt();
        out << id << ',' << CsvValue(q.value(1).toString()) << ',' << FormatFloat(QStringLiteral("0.00"), calc.Fetch(id))
            << '\n';
    }
    return 0;
}

const CliRegistrar accounts({.name = QStringLiteral("accounts"),
                             .usage = QStringLiteral("accounts [--date D]"),
                             .description = QStringLiteral("every cash and bank account's balance as CSV (without "
                                                           "--date: every document, also those dated later)"),
                             .run = RunAccounts});

} // namespace
