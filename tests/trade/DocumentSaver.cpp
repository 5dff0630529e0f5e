// trade_document_saver <connection> ask-sale: saves a sale of five of goods item 1 from warehouse 1
// dated today; when the negative-stock check shows goods, it prints "ASKING" and waits for a line
// on standard input, as a clerk reading the dialog would. Then "OK ..." or "FAIL ...".
//
// trade_document_saver <connection> <count> [first]: saves <count> purchase and sale documents
// (alternating) as sa against the database and reports each on its own line, flushed at once:
// "OK <table> <Id> <Code>" or "FAIL <table> <message>". Document number n has 1 + n % 4 lines,
// each with one size line, and says so in its note ("lines=3"), so a checker can tell a whole
// document from a half-written one. Used by the multi-process and crash tests.

#include "DocumentKinds.h"

#include "core/Errors.h"
#include "core/TOperator.h"
#include "documents/DocumentStockCheck.h"
#include "data/DatabaseCreator.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

template <class K> void SaveOne(int number, QTextStream& out) {
    const int lines = 1 + number % 4;
    auto bill = MakeBill<K>(lines);
    bill.Note = QStringLiteral("lines=%1").arg(lines);
    QString message;
    try {
        if (K::Bill::Save(bill, message))
            out << "OK " << K::Header() << ' ' << bill.Id << ' ' << bill.Code << '\n';
        else
            out << "FAIL " << K::Header() << ' ' << message << '\n';
    } catch (const Exception& e) {
        out << "FAIL " << K::Header() << ' ' << e.Message().simplified() << '\n';
    }
    out.flush();
}

// A clerk who reads the negative-stock dialog until told to go on.
void AskSale(QTextStream& out) {
    SetNegativeStockView([&](TStockCheckSet&, bool) {
        out << "ASKING\n";
        out.flush();
        QTextStream(stdin).readLine();
    });
    RSale sale = MakeBill<SaleKind>(1);
    sale.BizDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    sale.Details[0].Qty = 5;
    sale.Details[0].Sizes.clear();
    QString message;
    if (TSaleBill::Save(sale, message))
        out << "OK sale " << sale.Id << ' ' << sale.Code << '\n';
    else
        out << "FAIL sale " << message << '\n';
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: trade_document_saver <connection> <count> [first]\n";
        return 2;
    }
    try {
        ConnectOrThrow(Database, args[1]);
        Operator.Load(QStringLiteral("sa"));
        QTextStream out(stdout);
        if (args[2] == QLatin1String("ask-sale")) {
            AskSale(out);
            return 0;
        }
        const int count = args[2].toInt();
        const int first = args.size() > 3 ? args[3].toInt() : 0;
        for (int n = first; n < first + count; ++n) {
            if (n % 2 == 0)
                SaveOne<BuyKind>(n, out);
            else
                SaveOne<SaleKind>(n, out);
        }
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
    return 0;
}
