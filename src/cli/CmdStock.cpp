// tradebook-cli recost / carry / uncarry / stock: the costing batch jobs and the stock list of
// a warehouse as CSV.

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "stock/TCostUpdate.h"
#include "stock/TStockCarrier.h"
#include "stock/TStockSet.h"

#include <QSqlQuery>
#include <QTextStream>
#include <charconv>

namespace {

QDate DateArgument(const QStringList& args, const QString& command) {
    const QDate date = args.size() == 1 ? QDate::fromString(args.first(), Qt::ISODate) : QDate();
    if (!date.isValid()) throw Exception(QStringLiteral("%1 needs one date yyyy-mm-dd").arg(command));
    return date;
}

// Progress on stderr, at most a hundred lines.
TCalcProgressEvent Progress(const QString& what) {
    return [what, last = -1](int count, int position) mutable {
        const int percent = count > 0 ? position * 100 / count : 100;
        if (percent == last) return;
        last = percent;
        QTextStream(stderr) << what << ' ' << percent << "%\n";
    };
}

// The shortest text that reads back as the same number.
QString Exact(double value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return QString::fromLatin1(buf, end - buf);
}

// Money to four decimals: sums of amounts carry float noise the figure never had.
QString Money(double value) { return Exact(RoundFloat(value, 4)); }

QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

int RunRecost(const QString& connection, const QStringList& args) {
    const bool all = args == QStringList{QStringLiteral("--all")};
    if (!args.isEmpty() && !all) throw Exception(QStringLiteral("recost takes only --all"));
    OpenForJob(connection);
    TCostUpdate update;
    update.All = all;
    update.OnProgress = Progress(QStringLiteral("recost"));
    const int written = update.Execute();
    QTextStream(stderr) << "recost: " << written << " sale lines got a new cost\n";
    return 0;
}

int RunCarry(const QString& connection, const QStringList& args) {
    const QDate date = DateArgument(args, QStringLiteral("carry"));
    OpenForJob(connection);
    TStockCarrier carrier;
    carrier.CalcProgressEvent = Progress(QStringLiteral("carry"));
    carrier.Carry(date);
    return 0;
}

int RunUncarry(const QString& connection, const QStringList& args) {
    const QDate date = DateArgument(args, QStringLiteral("uncarry"));
    OpenForJob(connection);
    TStockCarrier::Uncarry(date);
    return 0;
}

int RunStock(const QString& connection, const QStringList& arguments) {
    QStringList args = arguments;
    int house = 0;
    QDate date;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        const QString value = args.isEmpty() ? QString() : args.takeFirst();
        if (option == QLatin1String("--house")) {
            bool ok = false;
            house = value.toInt(&ok);
            if (!ok || house < 1) throw Exception(QStringLiteral("--house needs a warehouse id"));
        } else if (option == QLatin1String("--date")) {
            date = QDate::fromString(value, Qt::ISODate);
            if (!date.isValid()) throw Exception(QStringLiteral("--date needs a date yyyy-mm-dd"));
        } else {
            throw Exception(QStringLiteral("unknown option %1 (see --help)").arg(option));
        }
    }
    if (house == 0) throw Exception(QStringLiteral("stock needs --house ID"));
    OpenForJob(connection);
    QSqlQuery known = Database.OpenQuery(QStringLiteral("select count(*) from warehouse where Id=:Id"),
                                         {DBParam(QStringLiteral("Id"), house)});
    if (!known.next() || known.value(0).toInt() == 0) throw Exception(QStringLiteral("no warehouse %1").arg(house));
    TStockSet set;
    set.Where().HouseIdFld->SetAsInteger(house);
    if (date.isValid()) set.Where().EndDateFld->SetValue(QDateTime(date, {}));
    set.Calculate();
    QTextStream out(stdout);
    out << "WareId,WareCode,StockQty,AvgPrice,CostFund\n";
    TDataSet* ds = set.DataSet();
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
