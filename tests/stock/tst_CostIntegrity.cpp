// Sale costs that stay right after every change of the history: a document's save, change or
// delete clears the costs it makes stale, the next recalculation repairs exactly those, a run
// never overwrites a change made while it runs, and a carry-forward closes the period before it.

#include "StockFixture.h"

#include "documents/StockPeriod.h"
#include "stock/TCostCalc.h"
#include "stock/TCostExplanation.h"
#include "stock/TCostUpdate.h"
#include "stock/TMoveBill.h"
#include "stock/TRegulateBill.h"
#include "stock/TStockCarrier.h"
#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace {

// Fixed days of 2025: History buys in January and sells in February and March, so each sale comes
// after the purchases it draws on.
const QDate Jan2(2025, 1, 2), Jan10(2025, 1, 10), Jan11(2025, 1, 11), Jan12(2025, 1, 12), Jan15(2025, 1, 15),
    Jan20(2025, 1, 20), Jan22(2025, 1, 22), Feb5(2025, 2, 5), Feb10(2025, 2, 10), Mar3(2025, 3, 3);

// Gives every test one goods item per cost method, in a fixed order. It also gives purchase, sale,
// transfer and count builders that the edits and carry-forward checks save through the document
// services.
class CostIntegrityTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // Returns before touching the database when the base fixture has skipped the test.
        if (IsSkipped()) return;
        // Employee 1 is the buyer and handler that every builder below fills in.
        Database.Execute("insert into employee (Id, Name) values (1, '张三')");
        // The order fixes the indices the tests rely on: wares.at(1) is the moving-average item
        // and wares.at(2) the first-in-first-out one.
        for (int method : {CostMethod::MonthlyAverage, CostMethod::MovingAverage, CostMethod::FirstInFirstOut,
                           CostMethod::LastInFirstOut})
            wares << AddWare(method);
    }

    // A history in both warehouses for every goods item; returns nothing, keeps the first
    // purchase and the sales of the first goods item.
    void History() {
        // For each goods item, warehouse 1 buys 10 at 5 and 10 at 8, then sells 6 and 5, which
        // leaves 9. Warehouse 2 buys 5 at 6 and sells 2, which leaves 3. The Jan12 purchase is
        // entered after the March sale, so entry order is not date order.
        for (int ware : wares) {
            const int first = Buy(Jan10, 1, ware, 10, 5);
            Buy(Jan20, 1, ware, 10, 8);
            const int early = Sell(Feb5, 1, ware, 6, 20);
            const int late = Sell(Mar3, 1, ware, 5, 20);
            Buy(Jan12, 2, ware, 5, 6);
            Sell(Feb10, 2, ware, 2, 20);
            // Only the first goods item's document ids are kept; the edits below load and change
            // these documents by id.
            if (ware == wares.first()) firstBuy = MastOf("buydl", first), earlySale = MastOf("saledl", early),
                                       lateSale = MastOf("saledl", late);
        }
    }

    // Buy and Sell return a line id; this maps it to the Id of the document that holds the line.
    static int MastOf(const QString& table, int dlId) {
        return Scalar(QStringLiteral("select MastId from %1 where dlId=:d").arg(table), {DBParam("d", dlId)}).toInt();
    }

    // Sale lines whose stored cost is not what a replay of the whole history gives.
    static int StaleCosts() {
        // Each goods item's cost method is read from the table, so a method changed by hand is
        // replayed as well.
        QHash<int, int> methods;
        for (QSqlQuery q = Database.OpenQuery("select Id, CostId from ware"); q.next();)
            methods.insert(q.value(0).toInt(), q.value(1).toInt());
        int stale = 0;
        // Warehouses 1 and 2 are the only ones the histories use. Each is loaded once, and every
        // goods item with lines there is replayed with its method, counting the lines that
        // TCostCalc::CostChanged flags.
        for (int house : {1, 2}) {
            TCostCalc calc;
            calc.LoadHouse(house, {});
            for (int ware : calc.InoutLines().Wares(house)) {
                calc.Calculate(house, ware, methods.value(ware));
                for (const RWareInout& line : calc.CalculatedLines()) stale += TCostCalc::CostChanged(line) ? 1 : 0;
            }
        }
        return stale;
    }

    // A failed load is recorded as a test failure, but the record is still returned and the caller
    // goes on with it.
    template <class Bill> static typename Bill::Record Loaded(int id) {
        typename Bill::Record bill;
        bill.Id = id;
        EXPECT_TRUE(Bill::Load(bill));
        return bill;
    }

    // The record is taken by value, so the rate fix-up never reaches the caller's copy. An ASSERT
    // failure here returns from this helper only, and the calling test goes on.
    template <class Bill> static void Saved(typename Bill::Record bill) {
        // The fixture's documents are inserted without a rate, which a save now refuses.
        if constexpr (requires { bill.BizhongRate; })
            if (bill.BizhongRate == 0) bill.BizhongRate = 1;
        QString message;
        ASSERT_TRUE(Bill::Save(bill, message)) << message.toStdString();
    }

    // Fund is the product of quantity and price, e.g. 3 at 40 gives 120, so every built line is
    // consistent.
    template <class Line> static Line LineOf(int ware, double qty, double price) {
        Line line;
        line.WareId = ware;
        line.Qty = qty;
        line.Price = price;
        line.Fund = qty * price;
        return line;
    }
    // Records that have a TypeId are placed in warehouse 1 with client, type and rate 1. The
    // others only get employee 1 as handler and set their warehouses themselves. The time of day
    // is left empty.
    template <class Bill> static Bill Dated(const QDate& date) {
        Bill bill;
        bill.BizDate = QDateTime(date, {});
        if constexpr (requires { bill.TypeId; }) {
            bill.HouseId = 1;
            bill.ClientId = 1;
            bill.TypeId = 1;
            bill.BizhongRate = 1;
        } else {
            bill.HandmanId = 1;
        }
        return bill;
    }
    RBuy NewBuy(const QDate& date, int ware, double qty, double price) const {
        RBuy bill = Dated<RBuy>(date);
        bill.BuymanId = 1;
        bill.Details << LineOf<RBuydl>(ware, qty, price);
        return bill;
    }
    // Every sale is priced at 20, like the fixture's own sales.
    RSale NewSale(const QDate& date, int ware, double qty) const {
        RSale bill = Dated<RSale>(date);
        bill.Details << LineOf<RSaledl>(ware, qty, 20);
        return bill;
    }
    // Always from warehouse 1 into warehouse 2.
    RMove NewMove(const QDate& date, int ware, double qty, double price) const {
        RMove bill = Dated<RMove>(date);
        bill.OutId = 1;
        bill.InId = 2;
        bill.Details << LineOf<RMovedl>(ware, qty, price);
        return bill;
    }
    // With a book quantity of 0, the counted quantity equals the difference, so NewCount(Jan22, w,
    // 5, 30) adds 5 units at 30 in warehouse 1.
    RRegulate NewCount(const QDate& date, int ware, double qty, double price) const {
        RRegulate bill = Dated<RRegulate>(date);
        bill.HouseId = 1;
        RRegulatedl line = LineOf<RRegulatedl>(ware, qty, price);
        line.ReguQty = qty;
        line.BookQty = 0;
        bill.Details << line;
        return bill;
    }

    // One goods item per cost method, in the order SetUp adds them.
    QList<int> wares;
    // Document ids of the first goods item's Jan10 purchase and its Feb5 and Mar3 sales from
    // warehouse 1; they stay 0 until History runs.
    int firstBuy = 0, earlySale = 0, lateSale = 0;
};

// Each edit, applied in turn to the same history, leaves later sale costs stale; the next
// recalculation (which replays only what the edits cleared) makes every cost a full replay's.
TEST_P(CostIntegrityTest, RecalculationAfterEachEditEqualsAFullReplay) {
    History();
    // The first run must cost something and leave no difference, so each edit below starts from
    // fully correct costs.
    ASSERT_GT(TCostUpdate().Execute(), 0);
    ASSERT_EQ(StaleCosts(), 0);
    // The edits run cumulatively, in this order, on one database, and later ones load documents
    // that earlier ones changed. The sale deletion comes last because the warehouse move before it
    // still loads that sale.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"purchase price changed",
         [&] {
             for (int w : wares) {
                 // The lowest line id of each goods item belongs to the Jan10 purchase History
                 // saved first. The document holding it is loaded and its first line repriced.
                 RBuy bill = Loaded<TBuyBill>(MastOf("buydl", Scalar("select min(dlId) from buydl where WareId=:w",
                                                                        {DBParam("w", w)}).toInt()));
                 bill.Details[0].Price = 12;
                 // The amount follows the new price (10 units give 120), so the line stays
                 // consistent.
                 bill.Details[0].Fund = 12 * *bill.Details[0].Qty;
                 Saved<TBuyBill>(bill);
             }
         }},
        {"back-dated purchase added", [&] { for (int w : wares) Saved<TBuyBill>(NewBuy(Jan2, w, 4, 50)); }},
        {"purchase deleted",
         [&] {
             QString message;
             // Delete takes a loaded record, and the message carries the reason when it refuses.
             ASSERT_TRUE(TBuyBill::Delete(Loaded<TBuyBill>(firstBuy), message)) << message.toStdString();
         }},
        {"transfer saved", [&] { for (int w : wares) Saved<TMoveBill>(NewMove(Jan15, w, 3, 40)); }},
        {"count saved", [&] { for (int w : wares) Saved<TRegulateBill>(NewCount(Jan22, w, 5, 30)); }},
        {"sale moved to another warehouse",
         [&] {
             // The Feb5 sale moves from warehouse 1 to warehouse 2, so the costs of both
             // warehouses become stale.
             RSale sale = Loaded<TSaleBill>(earlySale);
             sale.HouseId = 2;
             Saved<TSaleBill>(sale);
         }},
        {"sale moved to another date",
         [&] {
             RSale sale = Loaded<TSaleBill>(lateSale);
             // Jan11 lies before the Jan20 purchase, which changes the stock the sale is costed
             // from.
             sale.BizDate = QDateTime(Jan11, {});
             Saved<TSaleBill>(sale);
         }},
        {"sale quantity changed",
         [&] {
             RSale sale = Loaded<TSaleBill>(lateSale);
             sale.Details[0].Qty = 9;
             Saved<TSaleBill>(sale);
         }},
        {"sale deleted",
         [&] {
             QString message;
             ASSERT_TRUE(TSaleBill::Delete(Loaded<TSaleBill>(earlySale), message)) << message.toStdString();
         }},
    };
    // Each iteration runs a default, non-full update right after its edit. The update must find
    // work and leave StaleCosts at 0.
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        TCostUpdate update;
        EXPECT_GT(update.Execute(), 0);
        EXPECT_EQ(StaleCosts(), 0);
    }
}

// An edit made while a recalculation runs (after its read, before its write) keeps its cleared
// costs; the next run makes every cost a full replay's. The edits come through the document
// services as another workstation saves them, and straight through a second connection.
TEST_P(CostIntegrityTest, RecalculationNeverOverwritesAnEditMadeWhileItRuns) {
    History();
    ASSERT_GT(TCostUpdate().Execute(), 0);
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"sale quantity tripled",
         [&] {
             RSale sale = Loaded<TSaleBill>(earlySale);
             // Tripling the Feb5 sale from 6 to 18 changes its own cost and the stock behind the
             // Mar3 sale after it.
             sale.Details[0].Qty = 3 * *sale.Details[0].Qty;
             Saved<TSaleBill>(sale);
         }},
        {"purchase before uncosted sales",
         [&] {
             // The sale is without a cost already when the run reads it.
             RSale sale = Loaded<TSaleBill>(lateSale);
             sale.Details[0].Qty = 4;
             Saved<TSaleBill>(sale);
             // A purchase of 3 at 90, dated before all others, then changes the stock behind every
             // sale of the first goods item, including the one just saved.
             Saved<TBuyBill>(NewBuy(Jan2, wares.first(), 3, 90));
         }},
        {"quantity changed on another connection",
         [&] {
             auto other = SecondConnection();
             // Changes the quantity and clears the cost directly in the table, without going
             // through the document services.
             other->Execute("update saledl set Qty=Qty*3, Cost=null where MastId=:m", {DBParam("m", earlySale)});
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        bool edited = false;
        TCostUpdate racing;
        racing.All = true;
        // The edit fires once, from the first progress report, and is never repeated on later
        // reports.
        racing.OnProgress = [&](int, int) {
            if (!edited) edit();
            edited = true;
        };
        racing.Execute();
        // Fails the case if the run never reported progress, since then no edit happened during
        // it.
        ASSERT_TRUE(edited);
        // A second, default run must repair whatever the racing run left, so that StaleCosts
        // reaches 0.
        TCostUpdate().Execute();
        EXPECT_EQ(StaleCosts(), 0);
    }
}

// A cost that changed for a reason a save never flags (here a method changed by hand) is found
// only by the full mode.
TEST_P(CostIntegrityTest, FullRecalculationRewritesEveryCostThatDiffers) {
    History();
    TCostUpdate().Execute();
    // Changes the cost method of goods items directly in the table, which no document save sees.
    Database.Execute("update ware set CostId=3 where CostId=2");
    // The default run finds nothing flagged and returns 0, while the replay still disagrees with
    // the stored costs.
    EXPECT_EQ(TCostUpdate().Execute(), 0);
    EXPECT_GT(StaleCosts(), 0);
    TCostUpdate all;
    all.All = true;
    EXPECT_GT(all.Execute(), 0);
    EXPECT_EQ(StaleCosts(), 0);
}

TEST_P(CostIntegrityTest, ExplanationShowsTheLayersASaleTookAndTheAverageUsed) {
    // wares.at(2) is the first-in-first-out item and wares.at(1) the moving-average one, as SetUp
    // adds them.
    const int fifo = wares.at(2), moving = wares.at(1);
    Buy(Jan10, 1, fifo, 10, 5);
    Buy(Jan20, 1, fifo, 10, 8);
    // This sells 15 of 20 units: first in first out takes all 10 at 5 (50) and 5 of the 10 at 8
    // (40), 90 in all, which are the two layers checked below.
    const int fifoSale = Sell(Feb5, 1, fifo, 15, 20);
    Buy(Jan10, 1, moving, 10, 5);
    Buy(Jan20, 1, moving, 10, 8);
    // Before the sale, 20 units cost 50 + 80 = 130, an average of 6.5, so 5 units cost 32.5.
    const int movingSale = Sell(Feb5, 1, moving, 5, 20);

    const TCostExplanation layered = TCostExplanation::Of(fifoSale);
    ASSERT_TRUE(layered.Found);
    EXPECT_DOUBLE_EQ(layered.Line.Cost, 90);
    ASSERT_EQ(layered.Taken.size(), 2);
    EXPECT_EQ(layered.Taken[0].BizDate, Jan10);
    EXPECT_DOUBLE_EQ(layered.Taken[0].Qty, 10);
    EXPECT_DOUBLE_EQ(layered.Taken[0].UnitCost, 5);
    EXPECT_EQ(layered.Taken[1].BizDate, Jan20);
    EXPECT_DOUBLE_EQ(layered.Taken[1].Qty, 5);
    EXPECT_DOUBLE_EQ(layered.Taken[1].UnitCost, 8);
    // No recalculation runs in this test, and the explanation reports the stored cost as not
    // current.
    EXPECT_FALSE(layered.StoredCostIsCurrent);

    const TCostExplanation average = TCostExplanation::Of(movingSale);
    ASSERT_TRUE(average.Found);
    EXPECT_DOUBLE_EQ(average.QtyBefore, 20);
    EXPECT_DOUBLE_EQ(average.FundBefore, 130);
    EXPECT_DOUBLE_EQ(average.Line.UnitCost, 6.5);
    EXPECT_DOUBLE_EQ(average.Line.Cost, 32.5);
    // An average method takes no layers.
    EXPECT_TRUE(average.Taken.isEmpty());

    // An id with no sale line gives Found false.
    EXPECT_FALSE(TCostExplanation::Of(9999).Found);
}

// {purchase, sale, transfer, count} x {before, on, after the carry date}: saved new, changed,
// approved and deleted. Only what lies after the carry date may change.
TEST_P(CostIntegrityTest, CarryForwardClosesThePeriodForEveryGoodsDocument) {
    // Ten days back, so carry+1 and carry+2 still lie in the past.
    const QDate carry = QDate::currentDate().addDays(-10);
    const int ware = wares.at(1);
    // 100 units bought 30 days before the carry date give every sale, transfer and count stock to
    // draw on.
    Buy(carry.addDays(-30), 1, ware, 100, 5);
    // Four operations per document kind, each reporting success: save a new document, change its
    // date, delete it and approve it.
    struct Kind {
        const char* name;
        std::function<bool(const QDate&, int& id, QString&)> saveNew;
        std::function<bool(int id, const QDate&, QString&)> redate;
        std::function<bool(int id, QString&)> remove;
        std::function<bool(int id)> approve;
    };
    // The service object is passed only so its type can be named. Each lambda loads a fresh record
    // by id before acting on it.
    auto kind = [&](const char* name, auto make, auto bill) {
        using Bill = decltype(bill);
        return Kind{name,
                    [make](const QDate& date, int& id, QString& message) {
                        auto record = make(date);
                        const bool saved = Bill::Save(record, message);
                        id = record.Id;
                        return saved;
                    },
                    [](int id, const QDate& date, QString& message) {
                        typename Bill::Record record;
                        record.Id = id;
                        Bill::Load(record);
                        record.BizDate = QDateTime(date, {});
                        return Bill::Save(record, message);
                    },
                    [](int id, QString& message) {
                        typename Bill::Record record;
                        record.Id = id;
                        Bill::Load(record);
                        return Bill::Delete(record, message);
                    },
                    [](int id) {
                        typename Bill::Record record;
                        record.Id = id;
                        Bill::Load(record);
                        return Bill::Check(record);
                    }};
    };
    const std::vector<Kind> kinds{
        kind("purchase", [&](const QDate& d) { return NewBuy(d, ware, 2, 5); }, TBuyBill{}),
        kind("sale", [&](const QDate& d) { return NewSale(d, ware, 1); }, TSaleBill{}),
        kind("transfer", [&](const QDate& d) { return NewMove(d, ware, 1, 5); }, TMoveBill{}),
        kind("count", [&](const QDate& d) { return NewCount(d, ware, 1, 5); }, TRegulateBill{}),
    };
    // Offsets from the carry date. Once the period is closed, only the day after is open; the
    // carry date itself counts as closed.
    const std::vector<std::pair<const char*, int>> days{{"before", -1}, {"on", 0}, {"after", 1}};
    QMap<QString, int> ids; // kind and day -> a document saved before the carry-forward
    QString message;
    for (const Kind& k : kinds)
        for (const auto& [day, offset] : days) {
            int id = 0;
            // All twelve documents save before the carry-forward, whatever their date.
            ASSERT_TRUE(k.saveNew(carry.addDays(offset), id, message)) << k.name << message.toStdString();
            ids[QString(k.name) + day] = id;
        }
    TStockCarrier().Carry(carry);
    // Refusals must name the carry date in ISO form.
    const std::string carryText = carry.toString(Qt::ISODate).toStdString();

    for (const Kind& k : kinds)
        for (const auto& [day, offset] : days) {
            SCOPED_TRACE(std::string(k.name) + " " + day);
            const bool open = offset > 0;
            const int id = ids[QString(k.name) + day];
            int newId = 0;
            message.clear();
            EXPECT_EQ(k.saveNew(carry.addDays(offset), newId, message), open);
            if (!open) {
                EXPECT_NE(message.toStdString().find(carryText), std::string::npos) << message.toStdString();
            }
            // Each document is moved one day later. A closed document stays refused even onto an
            // open day (the "on" one moves to carry+1), while an open one moves from carry+1 to
            // carry+2.
            EXPECT_EQ(k.redate(id, carry.addDays(offset + 1), message), open);
            // Into the closed period is refused as well.
            if (open) {
                EXPECT_FALSE(k.redate(id, carry, message));
            }
            // Clears the message boxes so that Last() below shows what this approval displayed.
            messages.boxes.clear();
            EXPECT_EQ(k.approve(id), open);
            if (open) {
                // A second Check on the open document must succeed as well.
                EXPECT_TRUE(k.approve(id)); // and back
            } else {
                EXPECT_TRUE(messages.Last().contains(carry.toString(Qt::ISODate)));
            }
            // Deleting follows the same rule: only the open document can be removed.
            EXPECT_EQ(k.remove(id, message), open);
        }
}

TEST_P(CostIntegrityTest, CarryForwardIsRefusedForADateToComeAndKeepsItsDatesInOrder) {
    Buy(Jan10, 1, wares.first(), 10, 5);
    TStockCarrier carrier;
    // Tomorrow is refused with an exception and leaves no carry date behind.
    EXPECT_THROW(carrier.Carry(QDate::currentDate().addDays(1)), Exception);
    EXPECT_EQ(LastCarryDate(), QDate());
    carrier.Carry(Feb5);
    // Jan20 lies before the last carry date, Feb5, and is refused.
    EXPECT_THROW(carrier.Carry(Jan20), Exception);
    carrier.Carry(Feb5); // the same date makes it again
    // Two rows, because the refusals added none.
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 2);
    EXPECT_EQ(LastCarryDate(), Feb5);
}

// Two workstations carrying forward at the same moment: one waits for the other, the dates stay
// in order, and a refusal says why in words, never with a raw key error.
TEST_P(CostIntegrityTest, TwoCarryForwardsAtOnceRunOneAfterTheOther) {
    const int ware = AddWare(CostMethod::FirstInFirstOut);
    const QDate today = QDate::currentDate();
    // Buys 5 at 10 every three days, from 40 days ago to 1 day ago (14 purchases), so each of the
    // three carry dates has history before it.
    for (int day = 40; day > 0; day -= 3) Buy(today.addDays(-day), 1, ware, 5, 10);
    QList<std::shared_ptr<QProcess>> carriers;
    // Which processes succeed depends on the order they get through. Run as 30, 20, 10 days ago,
    // all three succeed; if 10 goes first, 20 and 30 are refused.
    for (int daysAgo : {20, 10, 30}) {
        auto process = std::make_shared<QProcess>();
        process->start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), ConnectionString(), QStringLiteral("carry"),
                                                      today.addDays(-daysAgo).toString(Qt::ISODate)});
        ASSERT_TRUE(process->waitForStarted(10000));
        carriers << process;
    }
    int carried = 0;
    for (auto& process : carriers) {
        ASSERT_TRUE(process->waitForFinished(60000));
        const QString said = QString::fromUtf8(process->readAllStandardError());
        if (process->exitCode() == 0) {
            ++carried;
        } else {
            // A refused process must print the ordering message on its error output.
            EXPECT_TRUE(said.contains(QStringLiteral("本次结转日期必须在上次结转之后"))) << said.toStdString();
        }
    }
    EXPECT_GE(carried, 1);
    QDate previous;
    int rows = 0;
    // Carry rows, in the order they were written, must have non-decreasing end dates, and there
    // must be one row per process that exited with 0.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select EndDate from carry order by Id")); q.next(); ++rows) {
        const QDate date = TDatabase::ToDateTime(q.value(0)).date();
        EXPECT_TRUE(!previous.isValid() || previous <= date) << rows;
        previous = date;
    }
    EXPECT_EQ(rows, carried);
}

INSTANTIATE_DB_TEST(CostIntegrityTest);

} // namespace
