// The costing engine on demonstration data (scale 10 and 100, about 100,000 and 1,000,000
// movement lines) on SQLite and, when TRADEBOOK_TEST_PG names a PostgreSQL server, on
// PostgreSQL: the recalculation of every sale cost against one ordered read of the same lines
// through the engine's own library; the stock list of a warehouse with 5,000 goods items and
// 200,000 lines; saving a 20-line sale with the negative-stock check on. On the costed
// demonstration data also: the full recalculation (every pair replayed, only differing costs
// written), and a back-dated purchase of one goods item, its save (which clears the later costs
// it changes) and the recalculation that repairs them.
//
// Databases are made once and kept in TRADEBOOK_BENCH_DIR (default /tmp/tradebook-bench);
// TRADEBOOK_BENCH_SCALES ("10,100") picks the demonstration scales. A summary with the ratios
// is printed at the end.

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

struct TTarget {
    QString name;       // "SQLite-s10"
    QString connection; // for Database
    bool postgres = false;
    QString sqliteFile;
    QString pgDatabase;
};

QString BenchDir() {
    const QString dir = qEnvironmentVariable("TRADEBOOK_BENCH_DIR", QStringLiteral("/tmp/tradebook-bench"));
    QDir().mkpath(dir);
    return dir;
}

QString PgAdmin() { return qEnvironmentVariable("TRADEBOOK_TEST_PG"); }

QString PgConnection(const QString& database) {
    QString admin = PgAdmin();
    return admin.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + database);
}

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

// Copies every table of the SQLite file into the (initialised, empty) database connected.
void CopyInto(TDatabase& target, const QString& sqliteFile) {
    TDatabase source;
    ConnectOrThrow(source, QStringLiteral("Provider=QSQLITE;Data Source=") + sqliteFile);
    TransactionGuard tx(target);
    QList<TTableDef> tables = SchemaTables();
    for (auto it = tables.crbegin(); it != tables.crend(); ++it) target.Execute("delete from " + SqlName(it->name));
    for (const TTableDef& table : tables) {
        QStringList columns;
        for (const TColumnDef& c : table.columns) columns << c.name;
        QList<QVariantList> rows;
        QStringList names;
        for (const QString& c : columns) names << SqlName(c);
        for (QSqlQuery q = source.OpenQuery("select " + names.join(u',') + " from " + SqlName(table.name)); q.next();) {
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i) row << q.value(i);
            rows << row;
            if (rows.size() == 50000) {
                BulkInsert(target, table.name, columns, rows);
                rows.clear();
            }
        }
        BulkInsert(target, table.name, columns, rows);
    }
    tx.commit();
}

void EnsurePgDatabase(const QString& name, const std::function<void(TDatabase&)>& fill) {
    TDatabase admin;
    ConnectOrThrow(admin, PgAdmin());
    QSqlQuery q = admin.OpenQuery("select count(*) from pg_database where datname=:n", {DBParam("n", name)});
    q.next();
    if (q.value(0).toInt() > 0) return;
    admin.Execute("create database " + name);
    TDatabase db;
    ConnectOrThrow(db, PgConnection(name));
    CreateDatabase(db);
    fill(db);
    db.Execute("analyze");
}

QList<TTarget> DemoTargets() {
    QList<TTarget> out;
    const QStringList scales =
        qEnvironmentVariable("TRADEBOOK_BENCH_SCALES", QStringLiteral("10,100")).split(u',', Qt::SkipEmptyParts);
    for (const QString& scale : scales) {
        const QString file = BenchDir() + QStringLiteral("/demo-s%1.db").arg(scale);
        if (!QFile::exists(file)) {
            std::fprintf(stderr, "making %s\n", qPrintable(file));
            TDatabase db;
            ConnectOrThrow(db, QStringLiteral("Provider=QSQLITE;Data Source=") + file + ".part", true);
            CreateDatabase(db);
            DemoOptions options;
            options.scale = scale.toInt();
            options.endDate = QDate(2026, 12, 31);
            FillDemoData(db, options);
            db.SetConnected(false);
            QFile::rename(file + ".part", file);
        }
        out << TTarget{"SQLite-s" + scale, QStringLiteral("Provider=QSQLITE;Data Source=") + file, false, file, {}};
        if (!PgAdmin().isEmpty()) {
            const QString name = "bench_demo_s" + scale;
            EnsurePgDatabase(name, [&](TDatabase& db) { CopyInto(db, file); });
            out << TTarget{"PostgreSQL-s" + scale, PgConnection(name), true, {}, name};
        }
    }
    return out;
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
qint64 RawRead(const TTarget& target) {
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

void BM_RawOrderedRead(benchmark::State& state, TTarget target) {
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

void BM_Recost(benchmark::State& state, TTarget target) {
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

void BM_RecostAll(benchmark::State& state, TTarget target) {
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
void BM_BackDatedPurchase(benchmark::State& state, TTarget target) {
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

QList<TTarget> StockTargets() {
    QList<TTarget> out;
    const QString file = BenchDir() + "/stock-5000.db";
    if (!QFile::exists(file)) {
        TDatabase db;
        ConnectOrThrow(db, QStringLiteral("Provider=QSQLITE;Data Source=") + file + ".part", true);
        CreateDatabase(db);
        FillStockData(db);
        db.SetConnected(false);
        QFile::rename(file + ".part", file);
    }
    out << TTarget{"SQLite", QStringLiteral("Provider=QSQLITE;Data Source=") + file, false, file, {}};
    if (!PgAdmin().isEmpty()) {
        EnsurePgDatabase("bench_stock", FillStockData);
        out << TTarget{"PostgreSQL", PgConnection("bench_stock"), true, {}, "bench_stock"};
    }
    return out;
}

void BM_StockList(benchmark::State& state, TTarget target) {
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

void BM_SaleSaveWithStockCheck(benchmark::State& state, TTarget target) {
    ConnectOrThrow(Database, target.connection);
    Operator.Load("sa");
    TKeyValue::SetValue(15, 2);
    SetNegativeStockView([](TStockCheckSet&, bool) {});
    int saved = 0;
    for (auto _ : state) {
        RSale sale;
        sale.BizDate = QDateTime(QDate::currentDate(), {});
        sale.HouseId = 1;
        sale.ClientId = 1;
        sale.TypeId = 1;
        for (int i = 0; i < 20; ++i) {
            RSaledl line;
            line.WareId = 1 + (saved * 20 + i * 97) % 5000;
            line.Qty = 1;
            line.Price = 9;
            line.Fund = 9;
            sale.Details << line;
        }
        QString message;
        saved += TSaleBill::Save(sale, message) ? 1 : 0;
    }
    state.counters["saved"] = saved;
    // Leave the data as it was for the next run.
    Database.Execute("delete from saledl where MastId>8000");
    Database.Execute("delete from sale where Id>8000");
    TKeyValue::SetValue(15, 0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TTarget& t : DemoTargets()) {
        benchmark::RegisterBenchmark(("RawOrderedRead/" + t.name).toStdString().c_str(), BM_RawOrderedRead, t)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Recost/" + t.name).toStdString().c_str(), BM_Recost, t)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RecostAll/" + t.name).toStdString().c_str(), BM_RecostAll, t)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BackDatedPurchase/" + t.name).toStdString().c_str(), BM_BackDatedPurchase, t)
            ->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    for (const TTarget& t : StockTargets()) {
        benchmark::RegisterBenchmark(("StockList5000/" + t.name).toStdString().c_str(), BM_StockList, t)
            ->Iterations(3)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaleSave20WithStockCheck/" + t.name).toStdString().c_str(),
                                     BM_SaleSaveWithStockCheck, t)
            ->Iterations(20)->Unit(benchmark::kMillisecond);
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
