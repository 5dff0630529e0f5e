/*
 * Tests three stock components against histories written with StockTest: the per-item cost replay
 * of TCostCalc, the bulk rewrite of sale costs by TCostUpdate, and the month-end snapshots of
 * TStockCarrier. A calculation is used as LoadHouse for warehouse 1 with an optional cut-off date,
 * then Calculate for one item and cost method, then reads of CalculatedLines, Layers and the
 * balance figures. The fixture keeps one TCostCalc, so each replay reloads the house first. Tests
 * are parameterised by database engine. Some compare a replay split by a carry-forward, or read
 * over a second connection, with a replay made directly.
 */
#include "StockFixture.h"

#include "core/Errors.h"
#include "core/TBesideWork.h"
#include "stock/TCostCalc.h"
#include "stock/TCostUpdate.h"
#include "stock/TStockCarrier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <random>

namespace {

const QDate Mar1(2026, 3, 1), Mar2(2026, 3, 2), Mar3(2026, 3, 3), Mar10(2026, 3, 10), Mar20(2026, 3, 20);

class CostCalcTest : public StockTest {
protected:
    // Replays the whole history of the item in warehouse 1.
    TCostCalc& Replay(int ware, int method) {
        calc.LoadHouse(1, {});
        calc.Calculate(1, ware, method);
        return calc;
    }
    // Matches on bill type as well as dlId, because line ids are numbered per table and a buy line
    // and a sale line may share one.
    const RWareInout& LineOf(int dlId, int billType) {
        for (const RWareInout& line : calc.CalculatedLines())
            if (line.dlId == dlId && line.BillType == billType) return line;
        // On a miss it records a failure and returns a static empty line, so the caller's checks
        // read zeros instead of touching nothing.
        ADD_FAILURE() << "no line " << dlId;
        static RWareInout none;
        return none;
    }
    TCostCalc calc;
};

TEST_P(CostCalcTest, MovingAverageBlendsEachPurchaseIntoTheUnitCost) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Mar1, 1, ware, 10, 5);
    Buy(Mar2, 1, ware, 10, 8);
    const int sale = Sell(Mar3, 1, ware, 5, 12);
    Replay(ware, CostMethod::MovingAverage);
    // 10 at 5 plus 10 at 8 cost 130 for 20 units, a unit cost of 6.50. Selling 5 costs 32.50 and
    // leaves 15 worth 97.50.
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).Cost, 32.50);
    EXPECT_DOUBLE_EQ(calc.UnitCost(), 6.50);
    EXPECT_DOUBLE_EQ(calc.BalanceQty(), 15);
    EXPECT_DOUBLE_EQ(calc.BalanceFund(), 97.50);
}

TEST_P(CostCalcTest, LayerMethodsConsumeOldestOrNewestFirst) {
    struct Case {
        int method;
        double cost;
        double layerQty, layerPrice;
    } cases[] = {{CostMethod::FirstInFirstOut, 90, 5, 8}, {CostMethod::LastInFirstOut, 105, 5, 5}};
    for (const Case& c : cases) {
        // Each case gets its own item, so the two histories do not mix.
        const int ware = AddWare(c.method);
        Buy(Mar1, 1, ware, 10, 5);
        Buy(Mar2, 1, ware, 10, 8);
        const int sale = Sell(Mar3, 1, ware, 15, 12);
        Replay(ware, c.method);
        EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).Cost, c.cost) << c.method;
        ASSERT_EQ(calc.Layers().size(), 1u) << c.method;
        EXPECT_DOUBLE_EQ(calc.Layers().front().StockQty, c.layerQty);
        EXPECT_DOUBLE_EQ(calc.Layers().front().InPrice, c.layerPrice);
        EXPECT_DOUBLE_EQ(calc.BalanceQty(), 5);
        EXPECT_DOUBLE_EQ(calc.BalanceFund(), c.layerQty * c.layerPrice);
    }
}

TEST_P(CostCalcTest, FirstInFirstOutCarriesAShortfallUntilStockArrives) {
    const int ware = AddWare(CostMethod::FirstInFirstOut);
    const int sale = Sell(Mar1, 1, ware, 3, 12);
    const int buy = Buy(Mar2, 1, ware, 10, 4);
    Replay(ware, CostMethod::FirstInFirstOut);
    // Selling 3 with no stock costs 0 and leaves the balance at -3. The purchase of 10 at 4 first
    // covers that shortfall, leaving a single layer of 7 at 4, worth 28.
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).Cost, 0);
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).BalanceQty, -3);
    EXPECT_DOUBLE_EQ(LineOf(buy, BillType::Buy).BalanceQty, 7);
    ASSERT_EQ(calc.Layers().size(), 1u);
    EXPECT_DOUBLE_EQ(calc.Layers().front().StockQty, 7);
    EXPECT_DOUBLE_EQ(calc.Layers().front().InPrice, 4);
    EXPECT_DOUBLE_EQ(calc.BalanceFund(), 28);
}

TEST_P(CostCalcTest, MonthlyAverageCostsTheWholeMonthAtItsAverage) {
    const int ware = AddWare(CostMethod::MonthlyAverage);
    const int first = Buy(Mar1, 1, ware, 10, 5);
    const int sale = Sell(Mar10, 1, ware, 4, 12);
    const int second = Buy(Mar20, 1, ware, 10, 8);
    Replay(ware, CostMethod::MonthlyAverage);
    // The month's receipts, 130 for 20, set one unit cost of 6.50 for every line, even the sale
    // dated before the second purchase.
    for (const RWareInout& line : calc.CalculatedLines()) EXPECT_DOUBLE_EQ(line.UnitCost, 6.50);
    // 4 × 6.50 = 26. Balances run 10, 6, 16, and 16 × 6.50 = 104.
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).Cost, 26.00);
    EXPECT_DOUBLE_EQ(LineOf(first, BillType::Buy).BalanceQty, 10);
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).BalanceQty, 6);
    EXPECT_DOUBLE_EQ(LineOf(second, BillType::Buy).BalanceQty, 16);
    EXPECT_DOUBLE_EQ(calc.BalanceFund(), 104);
}

TEST_P(CostCalcTest, SaleReturnComesBackAtTheCurrentUnitCost) {
    for (int method : {CostMethod::MovingAverage, CostMethod::FirstInFirstOut}) {
        const int ware = AddWare(method);
        Buy(Mar1, 1, ware, 10, 5);
        Buy(Mar2, 1, ware, 10, 8);
        // Type 2 makes this a sale return of 2, which adds stock: 20 + 2 = 22.
        const int back = Sell(Mar3, 1, ware, 2, 12, 2);
        Replay(ware, method);
        EXPECT_DOUBLE_EQ(LineOf(back, BillType::Sale).Cost, 13) << method; // 2 at 6.50
        EXPECT_DOUBLE_EQ(calc.UnitCost(), 6.50) << method;
        EXPECT_DOUBLE_EQ(calc.BalanceQty(), 22) << method;
    }
}

TEST_P(CostCalcTest, SameDayReceiptsComeBeforeIssuesAndEveryKindOfLineCounts) {
    const int ware = AddWare(CostMethod::MovingAverage);
    const int sale = Sell(Mar1, 1, ware, 4, 12); // entered first, replayed after the receipts of the day
    Buy(Mar1, 1, ware, 10, 5);
    Buy(Mar2, 1, ware, 1, 5, 2);          // purchase return: -1
    Move(Mar2, 2, 1, ware, 3, 5);          // transfer in: +3
    Move(Mar3, 1, 2, ware, 2, 5);          // transfer out: -2
    Regulate(Mar3, 1, ware, -1, 5);        // stock count loss: -1
    Replay(ware, CostMethod::MovingAverage);
    // The sale is replayed after the day's purchase, so it costs 4 × 5 = 20 and leaves 6. Then -1,
    // +3, -2 and -1 bring the balance to 5, all at 5, worth 25.
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).Cost, 20);
    EXPECT_DOUBLE_EQ(LineOf(sale, BillType::Sale).BalanceQty, 6);
    EXPECT_DOUBLE_EQ(calc.BalanceQty(), 5);
    EXPECT_DOUBLE_EQ(calc.BalanceFund(), 25);
}

TEST_P(CostCalcTest, UnknownCostMethodComputesNothing) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Mar1, 1, ware, 10, 5);
    // 7 matches no cost method, so the replay yields no lines and a zero balance.
    Replay(ware, 7);
    EXPECT_TRUE(calc.CalculatedLines().empty());
    EXPECT_DOUBLE_EQ(calc.BalanceQty(), 0);
}

TEST_P(CostCalcTest, RecalculationWritesEverySaleCostThatChangedAndNothingElse) {
    const int ware = AddWare(CostMethod::MovingAverage);
    const int other = AddWare(CostMethod::FirstInFirstOut);
    Buy(Mar1, 1, ware, 10, 5);
    Buy(Mar1, 2, other, 10, 3);
    const int a = Sell(Mar2, 1, ware, 2, 9);
    const int b = Sell(Mar3, 1, ware, 3, 9);
    const int c = Sell(Mar3, 2, other, 4, 9);
    Database.Execute("update saledl set Cost=99 where dlId=:d", {DBParam("d", b)}); // wrong, but not missing
    // An item whose every sale has a cost is left alone; a cost of 0 counts as missing.
    const int costed = AddWare(CostMethod::MovingAverage);
    const int zero = AddWare(CostMethod::MovingAverage);
    Buy(Mar1, 1, costed, 10, 4);
    Buy(Mar1, 1, zero, 10, 6);
    const int d = Sell(Mar2, 1, costed, 1, 9);
    const int e = Sell(Mar2, 1, zero, 2, 9);
    Database.Execute("update saledl set Cost=77 where dlId=:d", {DBParam("d", d)});
    Database.Execute("update saledl set Cost=0 where dlId=:d", {DBParam("d", e)});
    TCostUpdate update;
    QList<int> progress;
    update.OnProgress = [&](int count, int position) { progress << count << position; };
    // Four costs are written. a (2 × 5 = 10), c (4 × 3 = 12) and e (2 × 6 = 12) were missing. b is
    // replayed to 3 × 5 = 15 because its item had a missing line. d's item had none, so its 77
    // stays.
    EXPECT_EQ(update.Execute(), 4);
    EXPECT_DOUBLE_EQ(SaleCost(a), 10);
    EXPECT_DOUBLE_EQ(SaleCost(b), 15); // the same item had a missing cost, so its lines were replayed
    EXPECT_DOUBLE_EQ(SaleCost(c), 12);
    EXPECT_DOUBLE_EQ(SaleCost(d), 77);
    EXPECT_DOUBLE_EQ(SaleCost(e), 12);
    // Thousandths of a warehouse: two items in the first, one in the second.
    EXPECT_EQ(progress, (QList<int>{2000, 500, 2000, 1000, 2000, 2000}));
    // A second run finds no missing cost and returns 0.
    EXPECT_EQ(TCostUpdate().Execute(), 0); // nothing missing, nothing written
}

TEST_P(CostCalcTest, CarryForwardSnapshotIsCountedOnceAfterItsDate) {
    const int ware = AddWare(CostMethod::FirstInFirstOut);
    Buy(Mar1, 1, ware, 10, 5);
    const int sale = Sell(Mar10, 1, ware, 4, 9);
    Buy(QDate(2026, 3, 31), 1, ware, 6, 7);
    Buy(QDate(2026, 4, 1), 1, ware, 1, 8);
    TStockCarrier carrier;
    // Carrying at the month end replays up to that day. The sale takes 4 of the 10 at 5 for 20,
    // leaving layers 6 at 5 and 6 at 7, which are the two carrystock rows.
    carrier.Carry(QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(SaleCost(sale), 20); // the carry-forward writes the costs it computes
    EXPECT_EQ(Scalar("select count(*) from carrystock where HouseId=1 and WareId=:w", {DBParam("w", ware)}).toInt(), 2);

    for (const QDate& day : {QDate(2026, 3, 31), QDate(2026, 4, 1)}) {
        calc.LoadHouse(1, day);
        calc.Calculate(1, ware, CostMethod::FirstInFirstOut);
        // On the carry day the balance is 12, worth 6 × 5 + 6 × 7 = 72. A day later the purchase
        // of 1 at 8 makes 13 worth 80, so the lines already in the snapshot are not counted again.
        EXPECT_DOUBLE_EQ(calc.BalanceQty(), day.day() == 31 ? 12 : 13) << day.toString().toStdString();
        EXPECT_DOUBLE_EQ(calc.BalanceFund(), day.day() == 31 ? 72 : 80) << day.toString().toStdString();
    }
    // On 1 April the replay starts from the snapshot: its layers keep their order (6 at 5 first).
    calc.LoadHouse(1, QDate(2026, 4, 1));
    calc.Calculate(1, ware, CostMethod::FirstInFirstOut);
    ASSERT_EQ(calc.Layers().size(), 3u);
    // The replay from the snapshot keeps FIFO order: the layer at 5, then 7, then the new one at
    // 8.
    EXPECT_DOUBLE_EQ(calc.Layers()[0].InPrice, 5);
    EXPECT_DOUBLE_EQ(calc.Layers()[1].InPrice, 7);
}

TEST_P(CostCalcTest, CarryForwardDatesOnlyMoveForwardAndReversalRemovesFromADate) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Mar1, 1, ware, 10, 5);
    TStockCarrier carrier;
    carrier.Carry(QDate(2026, 3, 31));
    carrier.Carry(QDate(2026, 4, 30));
    // A date before the last carry must throw with this message and write no carry row.
    try {
        carrier.Carry(QDate(2026, 4, 1));
        FAIL() << "an earlier date was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("本次结转日期必须在上次结转之后，否则请反结转."));
    }
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 2);
    // Repeating the last carry date is accepted and adds a third carry row.
    carrier.Carry(QDate(2026, 4, 30)); // the last date again is accepted
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 3);

    TStockCarrier::Uncarry(QDate(2026, 5, 1)); // after the last one: nothing
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 3);
    // Both carries at the end of the second month are removed along with their snapshot rows. Only
    // the first carry remains, so every carrystock row left has MastId 1.
    TStockCarrier::Uncarry(QDate(2026, 4, 2));
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 1);
    EXPECT_EQ(Scalar("select count(*) from carrystock where MastId<>1").toInt(), 0);
    int id = 0;
    QDate date;
    // With an empty date LastCarry finds the latest carry; with a date before every carry it
    // returns false.
    ASSERT_TRUE(TStockCarrier::LastCarry({}, id, date));
    EXPECT_EQ(date, QDate(2026, 3, 31));
    EXPECT_FALSE(TStockCarrier::LastCarry(QDate(2026, 3, 30), id, date));
}

// For any history whose stock never goes below zero, the stock after a month-end carry-forward
// is what the whole history gives, under every cost method.
TEST_P(CostCalcTest, CarryForwardChangesNoFigureOfLaterDates) {
    // The seed depends on the engine, so each engine replays its own fixed history.
    std::mt19937 random(GetParam() == TEngine::SQLite ? 11 : 12);
    const QDate start(2026, 1, 1), carryDate(2026, 2, 28), end(2026, 4, 30);
    QList<int> wares;
    Database.BeginTrans(); // the history is written in one go
    for (int round = 0; round < 3; ++round)
        for (int method = 0; method < 4; ++method) {
            // Methods 0 to 3 are passed as plain ints, one item per method in each of three
            // rounds: twelve items.
            const int ware = AddWare(method);
            wares << ware;
            std::vector<QDate> days;
            // Day offsets 0 to 118 fall within the four months from the start. Sorting them makes
            // the lines enter in date order.
            for (int i = 0; i < 25; ++i) days.push_back(start.addDays(int(random() % 119)));
            std::sort(days.begin(), days.end());
            double stock = 0;
            for (const QDate& day : days) {
                // Kinds 0–1 buy, 2 transfers in and 3 is a sale return once stock exists. The rest
                // sell or transfer out only when stock covers the qty. Qty is 1 to 9 and price
                // 1.00 to 9.99.
                const int kind = int(random() % 6);
                const double qty = 1 + random() % 9;
                const double price = (100 + random() % 900) / 100.0;
                if (kind <= 1) {
                    Buy(day, 1, ware, qty, price);
                    stock += qty;
                } else if (kind == 2) {
                    Move(day, 2, 1, ware, qty, price);
                    stock += qty;
                } else if (kind == 3 && stock > 0) {
                    Sell(day, 1, ware, qty, price, 2); // a return
                    stock += qty;
                } else if (stock >= qty) {
                    (random() % 2 ? Sell(day, 1, ware, qty, price) : Move(day, 1, 2, ware, qty, price));
                    // The running stock follows entry order. Since same-day receipts replay before
                    // issues, the replayed stock is never lower than this count, so it never goes
                    // below zero.
                    stock -= qty;
                }
            }
        }
    Database.CommitTrans();
    std::vector<std::tuple<int, double, double>> whole;
    for (int ware : wares) {
        calc.LoadHouse(1, end);
        calc.Calculate(1, ware, int(Scalar("select CostId from ware where Id=:w", {DBParam("w", ware)}).toInt()));
        // The reference figures are taken before any carry exists.
        whole.emplace_back(ware, calc.BalanceQty(), calc.BalanceFund());
    }
    TStockCarrier().Carry(carryDate);
    for (const auto& [ware, qty, fund] : whole) {
        calc.LoadHouse(1, end);
        calc.Calculate(1, ware, int(Scalar("select CostId from ware where Id=:w", {DBParam("w", ware)}).toInt()));
        EXPECT_DOUBLE_EQ(calc.BalanceQty(), qty) << "goods " << ware;
        // Quantities must match exactly, while funds are compared within 1e-6.
        EXPECT_NEAR(calc.BalanceFund(), fund, 1e-6) << "goods " << ware;
    }
}

// Reports read a warehouse's sale lines on a second connection beside the rest: every goods
// item must get the same lines in the same order, carry layers included, as from one statement.
TEST_P(CostCalcTest, SaleLinesReadBesideGiveTheSameReplayAsOneStatement) {
    QList<QPair<int, int>> wares; // goods item, cost method
    for (int method : {CostMethod::MonthlyAverage, CostMethod::MovingAverage, CostMethod::FirstInFirstOut,
                       CostMethod::LastInFirstOut})
        wares << qMakePair(AddWare(method), method);
    for (const auto& [ware, method] : wares) {
        Buy(Mar1, 1, ware, 10, 5);
        Sell(Mar2, 1, ware, 4, 9);
        Sell(Mar2, 1, ware, 1, 9, 2); // a return
        Move(Mar3, 1, 2, ware, 2, 5);
        Move(Mar3, 2, 1, ware, 1, 6);
        Regulate(Mar10, 1, ware, -1, 5);
        Buy(Mar10, 1, ware, 2, 5, 2); // a purchase return
        Buy(Mar20, 1, ware, 4, 7);
        Sell(Mar20, 1, ware, 5, 9);
        Sell(QDate(2026, 3, 25), 1, ware, 1, 9);
    }
    TStockCarrier().Carry(Mar10); // the later lines start from its layers
    using TLine = std::tuple<bool, int, int, double, double, double, double>;
    auto replay = [&](bool beside) {
        TCostCalc c;
        // With ReadSalesBeside set, sale lines are read on a second connection.
        c.ReadSalesBeside = beside;
        c.LoadHouse(1, QDate(2026, 3, 31));
        std::vector<TLine> lines;
        for (const auto& [ware, method] : wares) {
            c.Calculate(1, ware, method);
            for (const RWareInout& l : c.CalculatedLines())
                lines.emplace_back(l.BizDate.isValid(), l.BillType, l.dlId, l.Qty, l.Cost, l.BalanceQty, l.BalanceFund);
        }
        return lines;
    };
    ASSERT_TRUE(TBesideWork::Possible(Database));
    const std::vector<TLine> inOne = replay(false);
    // Undated lines must be present, which shows the replay started from the carry snapshot.
    EXPECT_TRUE(std::any_of(inOne.begin(), inOne.end(), [](const TLine& l) { return !std::get<0>(l); }));
    // Per item after the carry date: the purchase and sale of the 20th and the sale of the 25th.
    EXPECT_EQ(std::count_if(inOne.begin(), inOne.end(), [](const TLine& l) { return std::get<0>(l); }), 4 * 3);
    // Both readings must give identical tuples in identical order.
    EXPECT_EQ(replay(true), inOne);
}

// Inside a transaction a second connection would not see what the transaction wrote.
TEST_P(CostCalcTest, InsideATransactionEveryLineIsReadOnTheProgramsConnection) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Mar1, 1, ware, 10, 5);
    Database.BeginTrans();
    // The sale is written inside the open transaction, so only the program's own connection sees
    // it.
    Sell(Mar2, 1, ware, 4, 9);
    TCostCalc c;
    c.ReadSalesBeside = true;
    c.LoadHouse(1, {});
    c.Calculate(1, ware, CostMethod::MovingAverage);
    // 10 - 4 = 6 shows the uncommitted sale was read even with ReadSalesBeside set.
    EXPECT_DOUBLE_EQ(c.BalanceQty(), 6);
    // The rollback discards the sale written inside the transaction.
    Database.RollbackTrans();
}

TEST_P(CostCalcTest, WhenNoSecondConnectionOpensTheSaleLinesAreReadOnTheFirst) {
    // Only SQLite keeps its data in a file that the test can delete.
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "removes the database file under the program";
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Mar1, 1, ware, 10, 5);
    Sell(Mar2, 1, ware, 4, 9);
    // The open connection still reads the removed file; no new connection can open it.
    ASSERT_TRUE(QFile::remove(Database.ConnectionValue(QStringLiteral("Data Source"))));
    TCostCalc c;
    c.ReadSalesBeside = true;
    c.LoadHouse(1, {});
    c.Calculate(1, ware, CostMethod::MovingAverage);
    EXPECT_DOUBLE_EQ(c.BalanceQty(), 6);
    // The fallback to the first connection must leave no message behind.
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace

INSTANTIATE_DB_TEST(CostCalcTest);
