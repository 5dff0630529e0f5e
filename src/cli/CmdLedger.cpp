// tradebook-cli ledger: the stock ledger of one goods item in a warehouse as CSV.

#include "CliCommand.h"
#include "CliOptions.h"
#include "Csv.h"
#include "core/Errors.h"
#include "data/TWareSet.h"
#include "stock/TStockBook.h"

#include <QTextStream>

namespace {

// --house and --ware are both required, and an id of 0 counts as not given. --begin and --end are
// optional and are passed to Calculate as options.Date returns them.
int RunLedger(const QString& connection, const QStringList& args) {
    const CliOptions options(args, {QStringLiteral("--house"), QStringLiteral("--ware"), QStringLiteral("--begin"),
                                    QStringLiteral("--end")});
    const int house = options.Id(QStringLiteral("--house")), ware = options.Id(QStringLiteral("--ware"));
    if (house == 0 || ware == 0) throw Exception(QStringLiteral("ledger needs --house ID --ware ID"));
    const QDate begin = options.Date(QStringLiteral("--begin")), end = options.Date(QStringLiteral("--end"));
    // The warehouse and goods-item checks come after connecting because both look them up in the
    // database.
    OpenForJob(connection);
    RequireWarehouse(house);
    if (!WareById(ware)) throw Exception(QStringLiteral("no goods item %1").arg(ware));
    TStockBook book;
    book.Calculate(house, ware, end, begin);
    QTextStream out(stdout);
    // The eleven figure columns in output order. The header and every row loop over this same
    // list, so column names and values stay aligned.
    const QList<TField*> figures{book.InQtyFld,   book.InPriceFld,  book.InFundFld,     book.CostPriceFld,
                                 book.CostFundFld, book.OutQtyFld,  book.OutPriceFld,   book.OutFundFld,
                                 book.StockQtyFld, book.StockPriceFld, book.StockFundFld};
    out << "BizDate,Brief";
    for (const TField* f : figures) out << ',' << f->FieldName;
    out << ",BillCode,TypeId,BillId,dlId\n";
    TDataSet* ds = book.DataSet();
    // The book's fields read the data set's current record, so each First/Next step yields one CSV
    // row.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // A null date or figure prints as an empty field rather than 0, so a blank cell means no
        // value. Money writes figures rounded to four decimals.
        out << (book.BizDateFld->IsNull() ? QString() : book.BizDateFld->AsDate().toString(Qt::ISODate)) << ','
            << CsvField(book.BriefFld->AsString());
        for (const TField* f : figures) out << ',' << (f->IsNull() ? QString() : Money(f->AsFloat()));
        out << ',' << CsvField(book.BillCodeFld->AsString()) << ',' << book.TypeIdFld->AsInteger() << ','
            << (book.BillIdFld->IsNull() ? QString() : QString::number(book.BillIdFld->AsInteger())) << ','
            << (book.dlIdFld->IsNull() ? QString() : QString::number(book.dlIdFld->AsInteger())) << '\n';
    }
    return 0;
}

CliRegistrar ledger({QStringLiteral("ledger"), QStringLiteral("ledger --house ID --ware ID [--begin D] [--end D]"),
                     QStringLiteral("print the stock ledger of a goods item as CSV"), true, RunLedger});

} // namespace
