// tradebook-cli demo: fills an initialised database that holds no documents with the
// demonstration firm, or appends another batch of purchases and sales to one it filled
// (several appending processes may run at once).

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/TOperator.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseCreator.h"
#include "finance/DemoCashSaver.h"
#include "finance/DemoFinanceSaver.h"
#include "stock/DemoStockSaver.h"
#include "trade/DemoTradeSaver.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Reads a positive integer option value; false (with the message) when it is not one.
bool PositiveNumber(const QString& option, const QString& text, qint64 max, qint64* value, QString* error) {
    // toLongLong fails on non-digits and on overflow. The accepted range is 1 to max inclusive, so
    // "0" and "1001" both fail for --scale. *value is written even when the check fails.
    bool ok = false;
    *value = text.toLongLong(&ok);
    if (ok && *value >= 1 && *value <= max) return true;
    *error = QStringLiteral("%1 needs a whole number from 1 to %2, not \"%3\"").arg(option).arg(max).arg(text);
    return false;
}

// The loop stops at the first error, and every option error returns 2 before any connection is
// made.
int RunDemo(const QString& connection, const QStringList& arguments) {
    QTextStream err(stderr);
    DemoOptions options;
    QStringList args = arguments;
    QString error;
    while (!args.isEmpty() && error.isEmpty()) {
        const QString option = args.takeFirst();
        // This test comes first, so takeFirst below never runs on an empty list.
        if ((option == QLatin1String("--scale") || option == QLatin1String("--seed") ||
             option == QLatin1String("--end")) && args.isEmpty()) {
            error = QStringLiteral("%1 needs a value").arg(option);
        } else if (option == QLatin1String("--append")) {
            options.append = true;
        } else if (option == QLatin1String("--scale")) {
            qint64 value;
            if (PositiveNumber(option, args.takeFirst(), 1000, &value, &error)) options.scale = int(value);
        } else if (option == QLatin1String("--seed")) {
            qint64 value;
            // The upper bound is the largest quint32, so the cast cannot wrap.
            if (PositiveNumber(option, args.takeFirst(), 4294967295LL, &value, &error)) options.seed = quint32(value);
        } else if (option == QLatin1String("--end")) {
            const QString text = args.takeFirst();
            options.endDate = QDate::fromString(text, Qt::ISODate);
            if (!options.endDate.isValid()) error = QStringLiteral("--end needs a date yyyy-mm-dd, not \"%1\"").arg(text);
        } else {
            error = QStringLiteral("unknown option %1 (see --help)").arg(option);
        }
    }
    if (!error.isEmpty()) {
        err << "tradebook-cli: demo: " << error << "\n";
        return 2;
    }

    // Connects and checks the database directly instead of through OpenForJob, then loads sa
    // itself; an empty LoginId after Load means there is no such operator.
    ConnectOrThrow(Database, connection);
    CheckOpenedDatabase(Database);
    // The documents are saved by their services, as sa would save them.
    Operator.Load(QStringLiteral("sa"));
    if (Operator.LoginId.isEmpty()) throw Exception(QStringLiteral("数据库中没有操作员 sa"));
    options.tradeWriter = SaveDemoTrade;
    options.stockWriter = SaveDemoStockDocument;
    options.settlementWriter = SaveDemoSettlement;
    options.shouldWriter = SaveDemoShould;
    options.cashWriter = SaveDemoCash;
    options.bankTransferWriter = SaveDemoBankTransfer;
    QElapsedTimer timer;
    timer.start();
    FillDemoData(Database, options, [&](int count, int position, const QString& hint) {
        // The percentage uses integer division, so position 3 of 12 prints 25%, and max(1, count)
        // keeps a count of 0 from dividing by zero. Each line is flushed so progress shows as it
        // happens.
        err << "tradebook-cli: demo: " << hint << " (" << position * 100 / std::max(1, count) << "%)\n";
        err.flush();
    });
    // elapsed() is in milliseconds, so dividing by 1000.0 prints seconds with a fraction.
    err << "tradebook-cli: demo: done in " << timer.elapsed() / 1000.0 << " s\n";
    return 0;
}

CliRegistrar reg({QStringLiteral("demo"), QStringLiteral("demo [--scale N] [--seed S] [--end yyyy-mm-dd] [--append]"),
                  QStringLiteral("fill an initialised database without documents with the demonstration firm; "
                                 "--append adds another batch of purchases and sales to a database it filled"),
                  true,
                  RunDemo});

} // namespace
