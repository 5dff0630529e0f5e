// Saving documents on demonstration data of scale 10 and 100 (about 100,000 and 1,000,000
// movement lines): a 20-line sale with the negative-stock check on, whose time must not grow
// with the history, and tradebook-cli post of 10,000 five-line sales (documents per second).
// The documents a run adds are deleted again, so the databases stay as they were made.

#include "BenchDatabases.h"

#include "core/TDisplaySettings.h"
#include "core/SettingKeys.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "documents/DocumentStockCheck.h"
#include "documents/StockBalances.h"
#include "trade/TSaleBill.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

namespace {

// Runs the query and returns the first column of its first row as an int. A query with no row
// gives 0, and a NULL value (max(Id) over an empty table) also reads as 0.
int Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0).toInt() : 0;
}

// Goods items that warehouse 1 holds plenty of, in a fixed order: a sale of one of each takes
// nothing below zero, as most sales do.
QList<int> StockedWares(int count) {
    // Balances of warehouse 1 up to today. The candidates are every ware that appears on a
    // purchase line of that warehouse, in ascending WareId.
    TStockBalanceQuery query;
    query.HouseId = 1;
    query.EndDate = QDate::currentDate();
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral(
             "select WareId from buydl d, buy m where d.MastId=m.Id and m.HouseId=1 group by WareId order by WareId"));
         q.next();)
        query.WareIds << q.value(0).toInt();
    // A ware missing from the result reads as 0 through QHash::value, so it fails the >= 50 test
    // below.
    const QHash<int, double> balances = query.Run();
    QList<int> wares;
    for (int ware : query.WareIds)
        if (balances.value(ware) >= 50 && wares.size() < count) wares << ware;
    return wares;
}

// Removes the sales above the Id, with their lines.
void DropSalesAbove(int id) {
    // Sales saved during a run get Ids above the max(Id) read before it. Lines go first, matched
    // by MastId against the same threshold, then the headers.
    Database.Execute(QStringLiteral("delete from saledl where MastId>%1").arg(id));
    Database.Execute(QStringLiteral("delete from sale where Id>%1").arg(id));
}

void BM_SaleSave20WithStockCheck(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load(QStringLiteral("sa"));
    LoadDisplaySettings();
    // Highest sale Id before the run (0 on an empty table). Everything above it is removed
    // afterwards.
    const int before = Scalar(QStringLiteral("select max(Id) from sale"));
    const QList<int> wares = StockedWares(2000);
    // After SkipWithError the range-for below runs no iteration.
    if (wares.size() < 20) state.SkipWithError("too few goods in stock");
    // Warned, not refused: every iteration saves, and the check runs both times.
    TKeyValue::SetValue(SettingKey::NegativeStockControl, NegativeStock::Warn);
    // The view ignores the check set and the flag, so a warning does not stop a timed save.
    SetNegativeStockView([](TStockCheckSet&, bool) {});
    int saved = 0, round = 0;
    for (auto _ : state) {
        RSale sale;
        sale.BizDate = QDateTime(QDate::currentDate(), {});
        sale.HouseId = 1;
        sale.ClientId = 1;
        sale.SalemanId = 1;
        sale.TypeId = 1;
        sale.BizhongId = 1;
        sale.BizhongRate = 1;
        for (int i = 0; i < 20; ++i) {
            RSaledl line;
            // Spreads the 20 lines over the list. With 2000 wares, round 0 takes indices 0, 97,
            // ..., 1843 and round 1 takes 20, 117, ..., so the 20 lines of one sale are distinct.
            line.WareId = wares[(round * 20 + i * 97) % wares.size()];
            line.Qty = 1;
            line.Price1 = 9;
            sale.Details << line;
        }
        ++round;
        QString message;
        // Only a true return counts as saved. The message is not read.
        saved += TSaleBill::Save(sale, message) ? 1 : 0;
    }
    state.counters["saved"] = saved;
    // Size of the history the saves ran against. Move lines weigh twice here.
    state.counters["movement lines"] = Scalar(QStringLiteral("select count(*) from saledl")) +
                                       Scalar(QStringLiteral("select count(*) from buydl")) +
                                       Scalar(QStringLiteral("select count(*) from movedl")) * 2 +
                                       Scalar(QStringLiteral("select count(*) from regulatedl"));
    DropSalesAbove(before);
    // Leaves the control at Ignore and the view cleared, whatever they were before the run.
    TKeyValue::SetValue(SettingKey::NegativeStockControl, NegativeStock::Ignore);
    SetNegativeStockView({});
    Database.SetConnected(false);
}

// tradebook-cli post of 10,000 five-line sales in one run, as an import would do it.
void BM_Post10000Sales(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    const int before = Scalar(QStringLiteral("select max(Id) from sale"));
    // Up to 500 stocked wares feed the generated lines.
    const QList<int> wares = StockedWares(500);
    QTemporaryFile file;
    file.open();
    for (int n = 0; n < 10000; ++n) {
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral(R"({"WareId":%1,"Qty":%2,"Price1":%3.5})")
                         .arg(wares[(n * 5 + i * 31) % wares.size()])
                         .arg(1 + (n + i) % 3)
                         .arg(10 + i);
        // Each document is one JSON line. The day is padded to two digits and cycles 01..28;
        // ClientId cycles 1..50. For example, n=30 gives day 03 and client 31.
        file.write(QStringLiteral(R"({"kind":"sale","BizDate":"2026-12-%1","HouseId":1,"ClientId":%2,"SalemanId":1,)"
                                  R"("TypeId":1,"BizhongId":1,"BizhongRate":1,"lines":[%3]})")
                       .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                       .arg(1 + n % 50)
                       .arg(lines.join(u','))
                       .toUtf8() +
                   '\n');
    }
    // Flushes so the child process reads all 10,000 lines.
    file.flush();
    // The benchmark's own connection stays closed while the CLI runs and is reopened only for the
    // cleanup.
    Database.SetConnected(false);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess post;
        post.start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), target.connection, QStringLiteral("post"),
                                                   file.fileName()});
        // -1 waits without a timeout.
        post.waitForFinished(-1);
        // Wall time of the whole process, start-up included, reported as the iteration time
        // through UseManualTime.
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        // Counts one posted document per output line.
        const int posted = QString::fromUtf8(post.readAllStandardOutput()).count(u'\n');
        state.counters["posted"] = posted;
        state.counters["documents/s"] = posted / seconds;
        // Keeps at most 300 bytes of the CLI's error output as the skip message.
        if (post.exitCode() != 0) state.SkipWithError(post.readAllStandardError().left(300).constData());
        ConnectOrThrow(Database, target.connection);
        DropSalesAbove(before);
        Database.SetConnected(false);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TBenchTarget& t : DemoTargets()) {
        // MinTime(2) repeats whole 20-line saves for at least 2 s per target.
        benchmark::RegisterBenchmark(("SaleSave20WithStockCheck/" + t.name).toStdString().c_str(),
                                     BM_SaleSave20WithStockCheck, t)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
        // One manually timed iteration, since each one posts and then deletes 10,000 sales.
        benchmark::RegisterBenchmark(("Post10000Sales/" + t.name).toStdString().c_str(), BM_Post10000Sales, t)
            ->Unit(benchmark::kSecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
