/*
 * Checks the stock sets: the stock list per warehouse and date, stock and unit cost per warehouse,
 * stock by colour and size, and totals over all warehouses. It also covers the floor/ceiling
 * warning list, the negative-stock check a document save runs, and the movement list replayed for
 * stock. Movements come from the base fixture's Buy, Sell, Move and Regulate. Under setting 15 of
 * TKeyValue, value 0 saves without showing anything, 1 shows the goods below zero and saves, and 2
 * shows them and refuses. The goods are shown through the view installed by SetNegativeStockView.
 */
#include "StockFixture.h"

#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "documents/DocumentStockCheck.h"
#include "stock/TCostCalc.h"
#include "stock/TStockByHouse.h"
#include "stock/TStockSet.h"
#include "stock/TStockWarning.h"
#include "stock/TWareCalc_.h"
#include "stock/TWareInoutSet.h"
#include "stock/TWareQtyCalc.h"
#include "trade/TSaleBill.h"

#include <gtest/gtest.h>

namespace {

const QDate Day1(2026, 5, 1), Day2(2026, 5, 2), Day3(2026, 5, 3);

class StockSetsTest : public StockTest {
protected:
    void TearDown() override {
        // The view callbacks capture test locals, so the hook is cleared before the next test.
        SetNegativeStockView({});
        StockTest::TearDown();
    }
    // Rows of the stock list of warehouse 1: goods code -> (quantity, amount).
    QMap<QString, QPair<double, double>> StockList(TStockSet& set, const QDate& date = {}) {
        // Without a date every movement counts. Rows are keyed by goods code.
        set.Where().HouseIdFld->SetAsInteger(1);
        if (date.isValid()) set.Where().EndDateFld->SetValue(QDateTime(date, {}));
        set.Calculate();
        QMap<QString, QPair<double, double>> rows;
        TDataSet* ds = set.DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            rows[set.WareCodeFld->AsString()] = {set.StockQtyFld->AsFloat(), set.CostFundFld->AsFloat()};
        return rows;
    }
};

TEST_P(StockSetsTest, WarehouseWithoutDocumentsListsEveryGoodsItemAtZero) {
    AddWare(CostMethod::MovingAverage);
    AddWare(CostMethod::FirstInFirstOut);
    TStockSet set;
    QList<int> progress;
    // OnProgress reports (count, position) once per goods item, so two goods give 2,1 then 2,2.
    set.OnProgress = [&](int count, int position) { progress << count << position; };
    const auto rows = StockList(set);
    ASSERT_EQ(rows.size(), 2);
    // Each goods item is listed even with no documents, at quantity and amount 0.
    for (const auto& row : rows) EXPECT_EQ(row, qMakePair(0.0, 0.0));
    EXPECT_EQ(progress, (QList<int>{2, 1, 2, 2}));
    // HideZeroRows can be switched off again to bring the rows back.
    set.HideZeroRows(true);
    EXPECT_EQ(set.RecordCount(), 0);
    set.HideZeroRows(false);
    EXPECT_EQ(set.RecordCount(), 2);
}

TEST_P(StockSetsTest, StockListReplaysEveryMovementOfTheWarehouseUpToTheDate) {
    const int ware = AddWare(CostMethod::MovingAverage, "A1");
    const int other = AddWare(CostMethod::FirstInFirstOut, "B1");
    Buy(Day1, 1, ware, 10, 4);
    Sell(Day2, 1, ware, 3, 9);
    Move(Day2, 1, 2, ware, 2, 4);
    Buy(Day3, 1, other, 5, 2);
    Buy(Day1, 2, other, 7, 2); // another warehouse
    TStockSet set;
    auto rows = StockList(set);
    // A1 had 10 bought at 4, 3 sold and 2 sent to warehouse 2, leaving 5 at 4 = 20. B1 has 5 at 2
    // = 10, and the 7 bought into warehouse 2 do not count.
    EXPECT_EQ(rows.value("A1"), qMakePair(5.0, 20.0));
    EXPECT_EQ(rows.value("B1"), qMakePair(5.0, 10.0));
    TStockSet earlier;
    rows = StockList(earlier, Day2);
    // Up to Day2 the Day3 purchase of B1 is not yet in, but its row remains at 0.
    EXPECT_EQ(rows.value("B1"), qMakePair(0.0, 0.0));
}

TEST_P(StockSetsTest, CostColumnsNeedTheRightToSeeCosts) {
    Operator.Clear();
    Operator.LoginId = QStringLiteral("clerk");
    Operator.Rights = QStringLiteral(",17,");
    // Each set is built after the rights it is checked against are in place.
    TStockSet set;
    EXPECT_FALSE(set.AvgPriceFld->Visible);
    EXPECT_FALSE(set.CostFundFld->Visible);
    TStockByHouse byHouse;
    EXPECT_FALSE(byHouse.StockFundFld->Visible);
    Operator.Rights = QStringLiteral(",48,");
    TStockSet allowed;
    EXPECT_TRUE(allowed.CostFundFld->Visible);
}

TEST_P(StockSetsTest, StockByWarehouseAndUnitCost) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Day1, 1, ware, 10, 5);
    Buy(Day2, 1, ware, 10, 8);
    Move(Day3, 1, 2, ware, 4, 6.5);
    TStockByHouse set;
    set.Calculate(ware);
    ASSERT_EQ(set.RecordCount(), 2);
    TDataSet* ds = set.DataSet();
    ds->First();
    EXPECT_EQ(set.HouseNameFld->AsString(), QStringLiteral("仓库1"));
    // 10 × 5 + 10 × 8 = 130 for 20 gives a moving average of 6.5. Sending 4 out leaves 16 × 6.5 =
    // 104 in warehouse 1 and 4 at 6.5 in warehouse 2.
    EXPECT_DOUBLE_EQ(set.StockQtyFld->AsFloat(), 16);
    EXPECT_DOUBLE_EQ(set.StockFundFld->AsFloat(), 104);
    ds->Next();
    EXPECT_DOUBLE_EQ(set.StockQtyFld->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(set.AvgPriceFld->AsFloat(), 6.5);
    EXPECT_DOUBLE_EQ(StockUnitCost(1, ware), 6.5);
    // An unknown goods id gives unit cost 0 and no rows.
    EXPECT_DOUBLE_EQ(StockUnitCost(1, 999), 0);
    set.Calculate(999);
    EXPECT_EQ(set.RecordCount(), 0);
}

TEST_P(StockSetsTest, ColourAndSizeStockFoldsEveryDocumentKind) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Day1, 1, ware, 10, 5, 1, "红", "40");
    Sell(Day2, 1, ware, 3, 9, 1, "红", "40");
    Sell(Day2, 1, ware, 2, 9, 1, "蓝", "40"); // never bought
    Move(Day2, 1, 2, ware, 1, 5, "红");
    Regulate(Day3, 1, ware, 4, 5, "红");
    TWareQtyCalc calc;
    calc.Load(ware);
    // Red size 40: 10 bought, 3 sold, 7 left. Blue was sold without stock and goes to -2.
    EXPECT_DOUBLE_EQ(calc.Qty(1, "红", "40"), 7);
    EXPECT_DOUBLE_EQ(calc.Qty(1, "蓝", "40"), -2);
    // Red with an empty size: 1 sent out and 4 counted in, giving 3 in warehouse 1 and 1 in
    // warehouse 2.
    EXPECT_DOUBLE_EQ(calc.Qty(1, "红", ""), 3); // the transfer and the count have no size
    EXPECT_DOUBLE_EQ(calc.Qty(2, "红", ""), 1);
    EXPECT_DOUBLE_EQ(calc.Qty(1, "白", "40"), 0);
    calc.SelectHouse(1);
    // Warehouse 1 has three colour/size rows: red 40, blue 40 and red without a size.
    EXPECT_EQ(calc.RecordCount(), 3);
    // With a date only movements up to it count, here just the Day1 purchase.
    calc.Load(ware, Day1);
    EXPECT_DOUBLE_EQ(calc.Qty(1, "红", "40"), 10);
}

TEST_P(StockSetsTest, TotalsOverAllWarehousesLeaveTransfersOut) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(Day1, 1, ware, 10, 5);
    Move(Day2, 1, 2, ware, 4, 5);
    const int sale = Sell(Day3, 2, ware, 1, 9);
    // The sale's cost is written by hand as 5, so the totals' amount is 9 × 5 = 45.
    Database.Execute("update saledl set Cost=5 where dlId=:d", {DBParam("d", sale)});
    TWareCalc_ all;
    all.Load(0);
    // Over all warehouses (0) the transfer cancels out: 10 - 1 = 9.
    EXPECT_DOUBLE_EQ(all.Totals(ware).Qty, 9);
    EXPECT_DOUBLE_EQ(all.Totals(ware).Fund, 45);
    EXPECT_DOUBLE_EQ(all.Totals(ware).UnitCost, 5);
    TWareCalc_ second;
    second.Load(2);
    // Warehouse 2 alone has 4 received minus 1 sold = 3, and 4 up to Day2.
    EXPECT_DOUBLE_EQ(second.Totals(ware).Qty, 3);
    second.Load(2, Day2);
    EXPECT_DOUBLE_EQ(second.Totals(ware).Qty, 4);
    EXPECT_DOUBLE_EQ(second.Totals(12345).UnitCost, 0);
}

TEST_P(StockSetsTest, WarningListShowsGoodsBelowTheirFloorOrAboveTheirCeiling) {
    struct Case {
        double minQty, maxQty, stock;
        bool listed;
    } cases[] = {{5, 0, 5, false}, {5, 0, 4, true}, {0, 0, 1000, false}, {0, 100, 101, true}, {0, 100, 100, false}};
    QList<int> expected;
    for (const Case& c : cases) {
        const int ware = AddWare(CostMethod::MovingAverage);
        Database.Execute("update ware set MinQty=:a, MaxQty=:b where Id=:w",
                         {DBParam("a", c.minQty), DBParam("b", c.maxQty), DBParam("w", ware)});
        // Stock goes to warehouse 1 or 2 by the parity of the id, so the list takes goods from
        // both warehouses.
        Buy(Day1, 1 + ware % 2, ware, c.stock, 1);
        if (c.listed) expected << ware;
    }
    TStockWarning warning;
    warning.Calculate();
    QList<int> listed;
    TDataSet* ds = warning.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) listed << warning.FieldByName("WareId")->AsInteger();
    // The list is expected in the order the goods were added.
    EXPECT_EQ(listed, expected);
}

// The check a save makes before its transaction, for goods already saved in the warehouse.
bool StockCheckPasses(int houseId, const QList<int>& wares, QString& message) {
    TStockIssue issue;
    issue.HouseId = houseId;
    issue.BizDate = QDate::currentDate();
    // Each goods item is added with quantity 0, so the check weighs only the stock already stored,
    // as of today.
    for (int ware : wares) issue.Add(ware, 0);
    return TDocumentStockCheck(TDocumentStockCheck::Control(), issue).Ask(message);
}
bool StockCheckPasses(int houseId, const QList<int>& wares) {
    QString message;
    return StockCheckPasses(houseId, wares, message);
}

TEST_P(StockSetsTest, NegativeStockCheckFollowsTheSetting) {
    const int ware = AddWare(CostMethod::MovingAverage, "A1");
    const int other = AddWare(CostMethod::MovingAverage, "B1");
    Buy(Day1, 1, ware, 3, 5);
    Buy(Day1, 1, other, 3, 5);
    // A1 is at 3 - 5 = -2 while B1 stays at 2, so only A1 is reported.
    Sell(Day2, 1, ware, 5, 9); // the sale being saved: -2
    Sell(Day2, 1, other, 1, 9);
    int shown = 0;
    bool lastRefused = false;
    double lastQty = 0;
    SetNegativeStockView([&](TStockCheckSet& rows, bool refused) {
        ++shown;
        lastRefused = refused;
        EXPECT_EQ(rows.RecordCount(), 1);
        lastQty = rows.StockQtyFld->AsFloat();
    });
    struct Case {
        int setting;
        bool saved;
        int shown;
    } cases[] = {{0, true, 0}, {1, true, 1}, {2, false, 2}};
    for (const Case& c : cases) {
        TKeyValue::SetValue(15, c.setting);
        // The shown count runs on across the cases: setting 0 shows nothing, 1 shows once and
        // saves, 2 shows once more and refuses.
        EXPECT_EQ(StockCheckPasses(1, {ware, other}), c.saved) << c.setting;
        EXPECT_EQ(shown, c.shown) << c.setting;
    }
    EXPECT_TRUE(lastRefused);
    EXPECT_DOUBLE_EQ(lastQty, -2);
    // Without a dialog a refusal lists the goods in its message, a warning goes through the
    // message interface.
    SetNegativeStockView({});
    QString message;
    // With no view, a refusal puts "未保存" and the goods code into the message, while a warning goes
    // to messages.
    EXPECT_FALSE(StockCheckPasses(1, {ware}, message));
    EXPECT_TRUE(message.contains("未保存") && message.contains("A1")) << message.toStdString();
    TKeyValue::SetValue(15, 1);
    EXPECT_TRUE(StockCheckPasses(1, {ware}));
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_TRUE(messages.Texts().last().contains("A1"));
}

// The check runs inside the save: with setting 2 the sale is not written at all.
TEST_P(StockSetsTest, SaleSaveRunsTheStockCheckInsideItsTransaction) {
    const int ware = AddWare(CostMethod::MovingAverage);
    // The purchase is dated before today, so the stock exists on the sale date.
    Buy(QDate::currentDate().addDays(-3), 1, ware, 3, 5);
    int shown = 0;
    SetNegativeStockView([&](TStockCheckSet&, bool) { ++shown; });
    for (int setting : {1, 2}) {
        TKeyValue::SetValue(15, setting);
        RSale sale;
        sale.BizDate = QDateTime(QDate::currentDate(), {});
        sale.HouseId = 1;
        sale.ClientId = 1;
        sale.TypeId = 1;
        sale.BizhongRate = 1;
        RSaledl line;
        line.WareId = ware;
        line.Qty = 5;
        line.Price = 9;
        line.Fund = 45;
        sale.Details << line;
        QString message;
        // Stock 3 against a sale of 5: setting 1 saves after one view, and setting 2 refuses after
        // another, so one sale row remains.
        EXPECT_EQ(TSaleBill::Save(sale, message), setting == 1) << setting;
        EXPECT_EQ(shown, setting);
    }
    EXPECT_EQ(Scalar("select count(*) from sale").toInt(), 1);
}

// Stock that changes between the question and the save: a warning that no longer covers every
// goods item below zero is asked again; a save that would now go below zero with negative stock
// forbidden is refused.
TEST_P(StockSetsTest, StockChangedWhileTheClerkWasAskedIsCheckedAgainInsideTheSave) {
    const int a = AddWare(CostMethod::MovingAverage, "A1");
    const int b = AddWare(CostMethod::MovingAverage, "B1");
    const QDate today = QDate::currentDate();
    Buy(today.addDays(-2), 1, a, 3, 5);
    Buy(today.addDays(-2), 1, b, 3, 5);
    QList<int> shownRows;
    SetNegativeStockView([&](TStockCheckSet& rows, bool) {
        shownRows << rows.RecordCount();
        // Meanwhile another workstation sells most of B.
        if (shownRows.size() == 1) Sell(today, 1, b, 5, 9);
    });
    auto sale = [&](int wareA, int wareB) {
        RSale bill;
        bill.BizDate = QDateTime(today, {});
        bill.HouseId = 1;
        bill.ClientId = 1;
        bill.TypeId = 1;
        bill.BizhongRate = 1;
        for (auto [ware, qty] : {std::pair{a, wareA}, std::pair{b, wareB}}) {
            RSaledl line;
            line.WareId = ware;
            line.Qty = qty;
            bill.Details << line;
        }
        return bill;
    };
    TKeyValue::SetValue(15, 1);
    RSale warned = sale(5, 1); // A below zero; B not until the other sale
    QString message;
    ASSERT_TRUE(TSaleBill::Save(warned, message)) << message.toStdString();
    EXPECT_EQ(shownRows, (QList<int>{1, 2}));

    // Forbidden: the check before the save passes, the one inside finds the other sale.
    TKeyValue::SetValue(15, 2);
    // A is now 3 - 5 + 10 = 8.
    Buy(today.addDays(-1), 1, a, 10, 5); // A back at 8
    TStockIssue issue;
    issue.HouseId = 1;
    issue.BizDate = today;
    issue.Add(a, -1);
    TDocumentStockCheck check(TDocumentStockCheck::Control(), issue);
    ASSERT_TRUE(check.Ask(message));
    EXPECT_TRUE(check.Holds());
    Sell(today, 1, a, 9, 9); // another workstation: A at -1 before this sale is even written
    // Holds re-reads the stock, and after the other sale of 9, A is at -1.
    EXPECT_FALSE(check.Holds());
}

TEST_P(StockSetsTest, TransferIsCheckedAgainstTheIssuingWarehouseOnly) {
    const int ware = AddWare(CostMethod::FirstInFirstOut);
    Buy(Day1, 1, ware, 3, 5);
    Move(Day2, 1, 2, ware, 5, 5);
    TKeyValue::SetValue(15, 2);
    // The empty view lets a refusal run without a dialog.
    SetNegativeStockView([](TStockCheckSet&, bool) {});
    // The issuing warehouse 1 goes to 3 - 5 = -2 and is refused. The receiving warehouse 2 has 5
    // and passes.
    EXPECT_FALSE(StockCheckPasses(1, {ware})); // issuing warehouse: -2
    EXPECT_TRUE(StockCheckPasses(2, {ware}));  // receiving warehouse: 5
}

} // namespace

INSTANTIATE_DB_TEST(StockSetsTest);

namespace {

// Uses only the base fixture's movement helpers.
class WareInoutSetTest : public StockTest {};

TEST_P(WareInoutSetTest, ListsTheMovementsWithTheirDescriptionsInReplayOrder) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Sell(QDate(2026, 5, 2), 1, ware, 3, 9, 2); // a return
    Buy(QDate(2026, 5, 1), 1, ware, 10, 4);
    Move(QDate(2026, 5, 2), 1, 2, ware, 2, 4);
    Regulate(QDate(2026, 5, 3), 1, ware, -1, 4);
    TWareInoutSet set;
    // The lines were added out of date order. LoadWare returns the count, and the rows come back
    // as the 5-1 purchase, the 5-2 sale return, the 5-2 transfer out and the 5-3 count.
    ASSERT_EQ(set.LoadWare(1, ware), 4);
    QStringList briefs;
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) briefs << set.BriefFld->AsString();
    EXPECT_EQ(briefs, (QStringList{"采购进货", "销售退货", "调出", "盘点"}));
    ds->First();
    ds->Next();
    // AsData reads the current row, the return, which comes back as a sale of quantity 3.
    const RWareInout line = set.AsData();
    EXPECT_TRUE(line.IsSale);
    EXPECT_DOUBLE_EQ(line.Qty, 3);
    EXPECT_EQ(line.BillType, BillType::Sale);
    EXPECT_TRUE(line.BillCode.startsWith("D"));
    // Warehouse 2's only line is the 5-2 transfer in, so a date of 5-1 finds none and no date
    // finds it.
    EXPECT_EQ(set.LoadHouse(2, QDate(2026, 5, 1)), 0);
    EXPECT_EQ(set.LoadHouse(2, {}), 1);
}

} // namespace

INSTANTIATE_DB_TEST(WareInoutSetTest);
