// The costing engine on demonstration data (scale 10 and 100, about 100,000 and 1,000,000
// movement lines) on SQLite and, when TRADEBOOK_TEST_PG names a PostgreSQL server, on
// PostgreSQL: the recalculation of every sale cost against one ordered read of the same lines
// through the engine's own library; the stock list of a warehouse with 5,000 goods items and
// 200,000 lines (saving a sale with the negative-stock check is in bench_documents). On the costed
// demonstration data also: the full recalculation (every pair replayed, only differing costs
// written), and a back-dated purchase of one goods item, its save (which clears the later costs
// it changes) and the recalculation that repairs them.
//
// Databases are made once and kept in TRADEBOOK_BENCH_DIR (default /tmp/tradebook-bench);
// TRADEBOOK_BENCH_SCALES ("10,100") picks the demonstration scales. A summary with the ratios
// is printed at the end.

#include "BenchDatabases.h"

#include "core/BulkWrite.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "core/TransactionGuard.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"
#include "documents/DocumentStockCheck.h"
#include "stock/TCostUpdate.h"
#include "stock/TMovementQuery.h"
#include "stock/TStockSet.h"
#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <fstream>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// libpq's form of a connection string.
QByteArray PgConnInfo(const QString& database) {
    TDatabase probe;
    QString info;
    const QStringList parts = PgAdmin().split(u';');
    auto value = [&](const QString& key) {
        for (const QString& p : parts)
            if (p.section(u'=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0) return p.section(u'=', 1);
        return QString();
    };
    info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
               .arg(value("Data Source"), value("Port"), value("User ID"), database);
    return info.toUtf8();
}

double VmValue(const char* key) { // kB from /proc/self/status
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key) + 1)) / 1024.0;
    return 0;
}

QVariant Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0) : QVariant();
}

QList<int> Houses() {
    QList<int> houses;
    for (QSqlQuery q = Database.OpenQuery("select Id from warehouse order by Id"); q.next();) houses << q.value(0).toInt();
    return houses;
}

QString MovementSql(int house) {
    TMovementQuery query = TMovementQuery::OfHouse(house, {});
    query.Descriptive = false;
    return Database.Dialect().Translate(query.Sql());
}

// One ordered read of every movement line, every column touched, through the engine's library.
qint64 RawRead(const TBenchTarget& target) {
    qint64 lines = 0;
    double sink = 0;
    const QList<int> houses = Houses();
    if (target.postgres) {
        PGconn* conn = PQconnectdb(PgConnInfo(target.pgDatabase).constData());
        for (int house : houses) {
            PGresult* r = PQexec(conn, MovementSql(house).toUtf8().constData());
            const int n = PQntuples(r), columns = PQnfields(r);
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < columns; ++c) sink += std::strtod(PQgetvalue(r, i, c), nullptr);
                ++lines;
            }
            PQclear(r);
        }
        PQfinish(conn);
    } else {
        sqlite3* db = nullptr;
        sqlite3_open_v2(target.sqliteFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (int house : houses) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, MovementSql(house).toUtf8().constData(), -1, &stmt, nullptr);
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c)
                    sink += sqlite3_column_type(stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes(stmt, c)
                                                                        : sqlite3_column_double(stmt, c);
                ++lines;
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sink);
    return lines;
}

QMap<QString, double> seconds; // summary: "<what>/<target>" -> seconds
QMap<QString, double> megabytes;

void BM_RawOrderedRead(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    qint64 lines = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        lines = RawRead(target);
        seconds["raw/" + target.name] = t.nsecsElapsed() / 1e9;
    }
    state.counters["lines"] = double(lines);
}

void BM_Recost(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load("sa");
    LoadDisplaySettings();
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database.Execute("update saledl set Cost=null");
        // The reset leaves a dead copy of every row; let the server reclaim them as its
        // autovacuum would, so that the timed run meets the table as a working database has it.
        if (target.postgres) Database.Execute("vacuum analyze saledl");
        malloc_trim(0); // hand freed memory back, so that what the run adds shows
        { std::ofstream("/proc/self/clear_refs") << "5"; } // restart the peak memory count
        const double before = VmValue("VmRSS:");
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        written = TCostUpdate().Execute();
        seconds["recost/" + target.name] = t.nsecsElapsed() / 1e9;
        megabytes["recost/" + target.name] = VmValue("VmHWM:") - before;
    }
    state.counters["costs"] = written;
    state.counters["MB"] = megabytes["recost/" + target.name];
}

void BM_RecostAll(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load("sa");
    LoadDisplaySettings();
    int written = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TCostUpdate update;
        update.All = true;
        written = update.Execute();
        seconds["recost-all/" + target.name] = t.nsecsElapsed() / 1e9;
    }
    state.counters["costs"] = written;
}

// A purchase of the goods item with the most sale lines in warehouse 1, dated at the start of
// the history, at ten times the price: its save and the recalculation after it. Deleted again
// and repaired afterwards, untimed.
void BM_BackDatedPurchase(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load("sa");
    LoadDisplaySettings();
    QSqlQuery top = Database.OpenQuery("select d.WareId, count(*) from saledl d, sale m where d.MastId=m.Id and "
                                       "m.HouseId=1 group by d.WareId order by count(*) desc" +
                                       Database.Dialect().Limit(1));
    top.next();
    const int ware = top.value(0).toInt();
    QSqlQuery first = Database.OpenQuery("select min(BizDate) from buy where HouseId=1");
    first.next();
    QSqlQuery header = Database.OpenQuery("select ClientId, TypeId, BuymanId, BizhongId from buy where HouseId=1" +
                                          Database.Dialect().Limit(1));
    header.next();
    int written = 0;
    for (auto _ : state) {
        RBuy bill;
        bill.BizDate = QDateTime(TDatabase::ToDateTime(first.value(0)).date(), {});
        bill.HouseId = 1;
        bill.ClientId = header.value(0).toInt();
        bill.TypeId = header.value(1).toInt();
        bill.BuymanId = header.value(2).toInt();
        bill.BizhongId = header.value(3).toInt();
        bill.BizhongRate = 1;
        RBuydl line;
        line.WareId = ware;
        line.Qty = 50;
        line.Price = 10 * Scalar("select max(Price) from buydl where WareId=" + QString::number(ware)).toDouble();
        line.Fund = *line.Qty * *line.Price;
        bill.Details << line;
        QString message;
        QElapsedTimer t;
        t.start();
        if (!TBuyBill::Save(bill, message)) state.SkipWithError(qPrintable(message));
        seconds["save/" + target.name] = t.nsecsElapsed() / 1e9;
        t.restart();
        written = TCostUpdate().Execute();
        seconds["repair/" + target.name] = t.nsecsElapsed() / 1e9;
        state.PauseTiming();
        TBuyBill::Delete(bill, message);
        TCostUpdate().Execute();
        state.ResumeTiming();
    }
    state.counters["costs"] = written;
}

// One warehouse, 5,000 goods items, 200,000 lines: 10,000 purchases of 12 lines, 8,000 sales of 10.
void FillStockData(TDatabase& db) {
    TransactionGuard tx(db);
    db.Execute("insert into warehouse (Id, Name) values (1, '总仓')");
    db.Execute("insert into supplier (Id, Name) values (1, '供应商')");
    db.Execute("insert into client (Id, Name) values (1, '客户')");
    QList<QVariantList> wares, buys, buyLines, sales, saleLines;
    for (int w = 1; w <= 5000; ++w)
        wares << QVariantList{w, QStringLiteral("G%1").arg(w, 5, 10, QChar(u'0')), QStringLiteral("货品%1").arg(w), w % 4};
    const QDate start(2024, 1, 1);
    int dl = 0;
    for (int b = 1; b <= 10000; ++b) {
        buys << QVariantList{b, QStringLiteral("CG%1").arg(b), start.addDays(b / 14), 1, 1, 1, "sa"};
        for (int i = 0; i < 12; ++i) {
            const int ware = 1 + (b * 12 + i) % 5000;
            buyLines << QVariantList{++dl, b, ware, 20.0, 3.0 + ware % 17, 20.0 * (3.0 + ware % 17)};
        }
    }
    dl = 0;
    for (int s = 1; s <= 8000; ++s) {
        sales << QVariantList{s, QStringLiteral("XS%1").arg(s), start.addDays(s / 11), 1, 1, 1, "sa"};
        for (int i = 0; i < 10; ++i) {
            const int ware = 1 + (s * 10 + i) % 5000;
            saleLines << QVariantList{++dl, s, ware, 5.0, 9.0, 45.0};
        }
    }
    BulkInsert(db, "ware", {"Id", "Code", "Name", "CostId"}, wares);
    const QStringList header{"Id", "Code", "BizDate", "ClientId", "HouseId", "TypeId", "Billman"};
    const QStringList line{"dlId", "MastId", "WareId", "Qty", "Price", "Fund"};
    BulkInsert(db, "buy", header, buys);
    BulkInsert(db, "buydl", line, buyLines);
    BulkInsert(db, "sale", header, sales);
    BulkInsert(db, "saledl", line, saleLines);
    tx.commit();
}

QList<TBenchTarget> StockTargets() {
    QList<TBenchTarget> out;
    const QString file = BenchDir() + "/stock-5000.db";
    if (!QFile::exists(file)) {
        TDatabase db;
        ConnectOrThrow(db, QStringLiteral("Provider=QSQLITE;Data Source=") + file + ".part", true);
        CreateDatabase(db);
        FillStockData(db);
        db.SetConnected(false);
        QFile::rename(file + ".part", file);
    }
    out << TBenchTarget{"SQLite", QStringLiteral("Provider=QSQLITE;Data Source=") + file, false, file, {}};
    if (!PgAdmin().isEmpty()) {
        EnsurePgDatabase("bench_stock", FillStockData);
        out << TBenchTarget{"PostgreSQL", PgConnection("bench_stock"), true, {}, "bench_stock"};
    }
    return out;
}

void BM_StockList(benchmark::State& state, TBenchTarget target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load("sa");
    LoadDisplaySettings();
    for (auto _ : state) {
        TStockSet set;
        set.Where().HouseIdFld->SetAsInteger(1);
        set.Calculate();
        state.counters["rows"] = set.RecordCount();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TBenchTarget& t : DemoTargets()) {
        benchmark::RegisterBenchmark(("RawOrderedRead/" + t.name).toStdString().c_str(), BM_RawOrderedRead, t)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Recost/" + t.name).toStdString().c_str(), BM_Recost, t)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RecostAll/" + t.name).toStdString().c_str(), BM_RecostAll, t)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BackDatedPurchase/" + t.name).toStdString().c_str(), BM_BackDatedPurchase, t)
            ->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    for (const TBenchTarget& t : StockTargets()) {
        benchmark::RegisterBenchmark(("StockList5000/" + t.name).toStdString().c_str(), BM_StockList, t)
            ->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nrecost / raw ordered read:\n");
    for (auto it = seconds.cbegin(); it != seconds.cend(); ++it) {
        if (!it.key().startsWith("recost/")) continue;
        const QString target = it.key().mid(7);
        const double raw = seconds.value("raw/" + target);
        const double all = seconds.value("recost-all/" + target);
        std::printf("  %-16s recost %.2f s, raw read %.2f s, ratio %.2f, memory added %.0f MB\n", qPrintable(target),
                    it.value(), raw, raw > 0 ? it.value() / raw : 0, megabytes.value(it.key()));
        std::printf("  %-16s recost --all %.2f s, ratio %.2f; back-dated purchase saved in %.1f ms, repaired in %.3f s\n",
                    qPrintable(target), all, raw > 0 ? all / raw : 0, seconds.value("save/" + target) * 1000,
                    seconds.value("repair/" + target));
    }
    return 0;
}
