// trade_document_saver <connection> ask-sale: saves a sale of five of goods item 1 from warehouse 1
// dated today; when the negative-stock check shows goods, it prints "ASKING" and waits for a line
// on standard input, as a clerk reading the dialog would. Then "OK ..." or "FAIL ...".
//
// trade_document_saver <connection> <count> [first] [announce]: saves <count> purchase and sale
// documents (alternating) as sa against the database and reports each on its own line, flushed
// at once: "OK <table> <Id> <Code>" or "FAIL <table> <message>". With "announce" it also prints
// "SAVING <table>" inside each save's transaction, once everything is written, and stays there a
// moment, so that a test can kill it in the middle of a save. Document number n has 1 + n % 4 lines,
// each with one size line, and says so in its note ("lines=3"), so a checker can tell a whole
// document from a half-written one. Used by the multi-process and crash tests.

#include "DocumentKinds.h"

#include "core/Errors.h"
#include "core/TOperator.h"
#include "documents/DocumentStockCheck.h"
#include "data/DatabaseCreator.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

namespace {

template <class K> void SaveOne(int number, QTextStream& out, bool announce) {
    const int lines = 1 + number % 4;
    auto bill = MakeBill<K>(lines);
    bill.Note = QStringLiteral("lines=%1").arg(lines);
    QString message;
    try {
        auto saving = [&](const auto&) {
            if (!announce) return true;
            out << "SAVING " << K::Header() << '\n';
            out.flush();
            QThread::msleep(20);
            return true;
        };
        if (K::Bill::Save(bill, message, saving))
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
        const bool announce = args.size() > 4 && args[4] == QLatin1String("announce");
        for (int n = first; n < first + count; ++n) {
            if (n % 2 == 0)
                SaveOne<BuyKind>(n, out, announce);
            else
                SaveOne<SaleKind>(n, out, announce);
        }
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
    return 0;
}
