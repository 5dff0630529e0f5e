// tradebook-cli analysis: the purchase and sales analyses (lists, sums, settlement and
// cross-tabs) as CSV, one row per row of the set, every column by its field name.

#include "CliCommand.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TTableExport.h"
#include "trade/TBuyBillSums.h"
#include "trade/TBuyDetails.h"
#include "trade/TBuyGathering.h"
#include "trade/TBuyPeriodSums.h"
#include "trade/TBuySumView.h"
#include "trade/TSaleBillSums.h"
#include "trade/TSaleDetails.h"
#include "trade/TSaleGathering.h"
#include "trade/TSaleObjSums.h"
#include "trade/TSaleSumView.h"

#include <QTextStream>
#include <charconv>
#include <memory>

namespace {

// The analysis set is owned by set. condition, gathering and crossTab are raw pointers into that
// same object, and so is the pointer captured by run, so they are valid only while set lives.
// Moving a TAnalysis moves the unique_ptr but not the object, so the pointers stay valid.
struct TAnalysis {
    std::unique_ptr<TSetBase> set;
    TDocumentCondition* condition;
    std::function<void()> run;
    TTradeGathering* gathering = nullptr;
    TCrossTab* crossTab = nullptr;
};

// A plain list or sum set: running it opens it, and it accepts neither --unsettled nor
// --hide-empty.
template <class S> TAnalysis Query() {
    auto set = std::make_unique<S>();
    S* s = set.get();
    return {.set = std::move(set), .condition = &s->Condition(), .run = [s] { s->Open(); }};
}

template <class S> TAnalysis Gathering() {
    TAnalysis a = Query<S>();
    // The set is cast back to S so that it converts to TTradeGathering*, which makes --unsettled
    // available.
    a.gathering = static_cast<S*>(a.set.get());
    return a;
}

template <class S> TAnalysis CrossTab() {
    auto set = std::make_unique<S>();
    S* s = set.get();
    // Cross-tabs run by Refresh instead of Open and accept --hide-empty.
    return {.set = std::move(set), .condition = &s->Condition(), .run = [s] { s->Refresh(); }, .crossTab = s};
}

const QList<std::pair<QString, std::function<TAnalysis()>>>& Analyses() {
    // Built once on first use. Its order is the order in which names are listed when an unknown
    // name is given. Whether sale options apply is decided by the "sale" prefix of the name, not
    // by this table.
    static const QList<std::pair<QString, std::function<TAnalysis()>>> list{
        {"buy-details", Query<TBuyDetails>},
        {"buy-bills", Query<TBuyBillSums>},
        {"buy-days", Query<TBuyDaySums>},
        {"buy-months", Query<TBuyMonthSums>},
        {"buy-settlement", Gathering<TBuyGathering>},
        {"buy-by-goods", CrossTab<TBuySumWare>},
        {"buy-by-category", CrossTab<TBuySumWarecata>},
        {"buy-by-supplier", CrossTab<TBuySumSupplier>},
        {"buy-by-buyer", CrossTab<TBuySumBuyman>},
        {"buy-by-year", CrossTab<TBuySumYear>},
        {"sale-details", Query<TSaleDetails>},
        {"sale-bills", Query<TSaleBillSums>},
        {"sale-days", Query<TSaleDaySums>},
        {"sale-months", Query<TSaleMonthSums>},
        {"sale-settlement", Gathering<TSaleGathering>},
        {"sale-by-customer", CrossTab<TSaleSumClient>},
        {"sale-by-warehouse", CrossTab<TSaleSumHouse>},
        {"sale-by-salesman", CrossTab<TSaleSumSaleman>},
        {"sale-by-goods", CrossTab<TSaleSumWare>},
        {"sale-by-category", CrossTab<TSaleSumWarecata>},
        {"sale-by-district", CrossTab<TSaleSumDistrict>},
        {"sale-by-year", CrossTab<TSaleSumYear>},
    };
    return list;
}

// Options and the condition field each one sets; a purchase or sale name where they differ.
struct TOption {
    const char* option;
    const char* buyField;
    const char* saleField;
};
// A null field means the option does not exist for that side, so --district is rejected for
// purchase analyses.
constexpr TOption Options[] = {
    {"--from", "BeginDate", "BeginDate"}, {"--to", "EndDate", "EndDate"},
    {"--partner", "SupplierId", "ClientId"}, {"--employee", "BuymanId", "SalemanId"},
    {"--house", "HouseId", "HouseId"},     {"--type", "TypeId", "TypeId"},
    {"--bill", "BillId", "BillId"},        {"--ware", "WareId", "WareId"},
    {"--category", "WareClassId", "WareClassId"}, {"--district", nullptr, "DistCode"},
    {"--code", "WareCodeX", "WareCodeX"},  {"--name", "WareNameX", "WareNameX"},
    {"--note", "xNote", "xNote"},
};

// A null value is an empty cell. Numbers and dates skip CsvValue; only other values go through it.
QString Text(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::Double) {
        char buf[32];
        // Sums carry float noise the figures never had (and the engines add in their own order).
        const auto end = std::to_chars(buf, buf + sizeof buf, RoundFloat(value.toDouble(), 6)).ptr;
        return QString::fromLatin1(buf, end - buf);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime t = value.toDateTime();
        // A value at midnight prints as the bare ISO date; any other time prints the full ISO date
        // and time.
        return t.time() == QTime(0, 0) ? t.date().toString(Qt::ISODate) : t.toString(Qt::ISODate);
    }
    return CsvValue(value.toString());
}

// Reads the analysis name first and fails before connecting when it is missing or unknown. It then
// connects, builds the set, applies each option to the set's condition fields, runs the set and
// prints every row as CSV.
int RunAnalysis(const QString& connection, const QStringList& arguments) {
    QStringList args = arguments;
    if (args.isEmpty()) throw Exception(QStringLiteral("analysis needs a report name (see --help)"));
    const QString name = args.takeFirst();
    const auto found = std::find_if(Analyses().cbegin(), Analyses().cend(),
                                    [&name](const auto& entry) { return entry.first == name; });
    if (found == Analyses().cend()) {
        QStringList names;
        for (const auto& entry : Analyses()) names << entry.first;
        throw Exception(QStringLiteral("unknown analysis %1; one of: %2").arg(name, names.join(u' ')));
    }
    OpenForJob(connection);
    TAnalysis analysis = found->second();
    // The name prefix picks the sale or purchase field of every option.
    const bool sale = name.startsWith(QLatin1String("sale"));
    bool unsettled = false, hideEmpty = false;
    QString columns;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // These two flags are taken only by the kind of analysis that supports them; otherwise
        // they fall through to the table search below and fail as unknown options.
        if (option == QLatin1String("--unsettled") && analysis.gathering) { unsettled = true; continue; }
        if (option == QLatin1String("--hide-empty") && analysis.crossTab) { hideEmpty = true; continue; }
        if (option == QLatin1String("--on-commission") && sale) {
            // The next argument is used unchecked, and a trailing --on-commission sets an empty
            // string.
            analysis.condition->FieldByName(QStringLiteral("SalemancutIf"))->SetValue(args.isEmpty() ? QString() : args.takeFirst());
            continue;
        }
        const TOption* known = nullptr;
        for (const TOption& o : Options)
            if (option == QLatin1String(o.option) && (sale ? o.saleField : o.buyField)) known = &o;
        if (!known || args.isEmpty()) throw Exception(QStringLiteral("unknown option or missing value: %1").arg(option));
        const QString value = args.takeFirst();
        TField* field = analysis.condition->FieldByName(QString::fromLatin1(sale ? known->saleField : known->buyField));
        // The field's type decides the conversion: DateTime fields get midnight of an ISO date,
        // Integer fields a number, and any other field the text as given.
        if (field->DataType() == TFieldType::DateTime) {
            const QDate date = QDate::fromString(value, Qt::ISODate);
            if (!date.isValid()) throw Exception(QStringLiteral("%1 needs a date yyyy-mm-dd").arg(option));
            field->SetValue(QDateTime(date, QTime(0, 0)));
        } else if (field->DataType() == TFieldType::Integer) {
            bool ok = false;
            field->SetValue(value.toInt(&ok));
            if (!ok) throw Exception(QStringLiteral("%1 needs a number").arg(option));
        } else {
            field->SetValue(value);
        }
    }
    analysis.run();
    // Both filters are applied to the set after it has run.
    if (unsettled) analysis.gathering->OnlyUnsettled(true);
    if (hideEmpty) analysis.crossTab->HideEmptyRows();

    // The header is the field names joined as they are; each row has one cell per field, in field
    // order.
    const TDataSet* data = analysis.set->DataSet();
    QTextStream out(stdout);
    QStringList header;
    for (const TField* f : data->Fields()) header << f->FieldName;
    out << header.join(u',') << '\n';
    for (int row = 0; row < data->RecordCount(); ++row) {
        QStringList cells;
        for (int f = 0; f < data->FieldCount(); ++f) cells << Text(data->CellValue(row, f));
        out << cells.join(u',') << '\n';
    }
    return 0;
}

// Positional fields: name, usage, description, needsDatabase = true, run.
CliRegistrar analysis({QStringLiteral("analysis"),
                       QStringLiteral("analysis NAME [--from D] [--to D] [--partner ID] [--employee ID] [--house ID] "
                                      "[--type ID] [--bill ID] [--ware ID] [--category CODE] [--district CODE] "
                                      "[--code T] [--name T] [--note T] [--unsettled] [--hide-empty] "
                                      "[--on-commission true|false]"),
                       QStringLiteral("print a purchase or sales analysis as CSV: buy-/sale-details, -bills, -days, "
                                      "-months, -settlement, buy-by-goods|category|supplier|buyer|year, "
                                      "sale-by-customer|warehouse|salesman|goods|category|district|year"),
                       true, RunAnalysis});

} // namespace
