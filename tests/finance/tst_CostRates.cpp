// The purchase cost rate by category and by goods item, worked by hand: sales of 1000 and
// purchases of 600, a category with a child, an empty category, goods without a category, and
// a period without sales.

#include "FinanceFixture.h"

#include "finance/TWareClassCostRateSet.h"
#include "finance/TWareCostRateSet.h"

namespace {

// Before each test the fixture builds a hand-worked data set: purchases of 600 spread over goods
// 1–4, and one sale of 1000 on Day.
class CostRates : public FinanceTest {
protected:
    void SetUp() override {
        FinanceTest::SetUp();
        // When the base setup skipped the test, no rows are written.
        if (IsSkipped()) return;
        // Each tuple is id, path code, name and parent. "1.1." sits under "1.", which is how a
        // filter of "1." reaches 男装.
        const QList<std::tuple<int, const char*, const char*, int>> classes{
            {1, "1.", "服装", 0}, {2, "1.1.", "男装", 1}, {3, "2.", "鞋", 0}, {4, "3.", "配件", 0}};
        for (const auto& [id, code, name, parent] : classes)
            Database.Execute(QStringLiteral("insert into wareclass (Id, Code, Name, SlfId, PrtId) values (:Id, :Code, :Name, :Id, :Prt)"),
                             {DBParam("Id", id), DBParam("Code", QString::fromUtf8(code)), DBParam("Name", QString::fromUtf8(name)),
                              DBParam("Prt", parent)});
        // Goods 4 gets class 0, so it belongs to no category and is reported as 未归类.
        Database.Execute(QStringLiteral("insert into ware (Id, Code, Name, Unit, CostId) values (4, 'W4', '散货', '件', 0)"));
        // Goods 1–3 take the class with their own id. Category 4, 配件, gets no goods.
        Database.Execute(QStringLiteral("update ware set ClassId=Id where Id<=3"));
        // 1: 200 and 2: 200 in 服装 (2 in its child 男装), 3: 100 in 鞋, 4: 100 without a category.
        for (const auto& [ware, amount] : {std::pair{1, 200}, {2, 200}, {3, 100}, {4, 100}}) Bought(ware, amount);
        Trade(TSide::Receivable, Day, 1000);
    }
    static inline const QDate Day{2026, 3, 10};
    static void Bought(int ware, double amount) {
        // Every line of the new purchase is moved to the given goods item.
        const int id = Trade(TSide::Payable, Day, amount);
        Database.Execute(QStringLiteral("update buydl set WareId=%1 where MastId=%2").arg(ware).arg(id));
    }
    template <class Set> static void Period(Set& set, const QDate& first, const QDate& last) {
        // The bounds are midnight on each day. The checks at 441 show the whole of March is
        // counted.
        set.Where.BeginDateFld->SetValue(QDateTime(first, {}));
        set.Where.EndDateFld->SetValue(QDateTime(last, {}));
    }
    struct Row {
        QString key;
        double buy;
        QVariant rate;
        QString rateText, percent;
    };
    static void ExpectRows(TCostRateSet& set, TField* key, const QList<Row>& expected) {
        TDataSet* ds = set.DataSet();
        // Rows are compared in order, so the order the set produces is part of what is tested.
        ASSERT_EQ(ds->RecordCount(), expected.size());
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const Row& e = expected[r];
            SCOPED_TRACE(e.key.toStdString());
            EXPECT_EQ(ds->CellValue(r, key->Index()).toString(), e.key);
            EXPECT_EQ(ds->CellValue(r, set.BuyFundFld->Index()).toDouble(), e.buy);
            EXPECT_EQ(ds->CellValue(r, set.CostRateFld->Index()), e.rate);
            EXPECT_EQ(ds->CellValue(r, set.CostRateCalcFld->Index()).toString(), e.rateText);
            EXPECT_EQ(ds->CellValue(r, set.PercentFld->Index()).toString(), e.percent);
        }
    }
};
INSTANTIATE_DB_TEST(CostRates);

TEST_P(CostRates, ByCategoryAParentHoldsItsChildrenAndAnEmptyCategoryShowsNoRate) {
    TWareClassCostRateSet set;
    Period(set, QDate(2026, 3, 1), QDate(2026, 3, 31));
    int progress = 0;
    // The callback runs once per category, four times, with positions 1 to 4 in order.
    set.OnProgress = [&](int count, int position) {
        EXPECT_EQ(count, 4);
        EXPECT_EQ(position, ++progress);
    };
    set.Query();
    EXPECT_EQ(set.SaleFund, 1000);
    EXPECT_EQ(set.TotalBuyFund, 600);
    // The total rate is purchases over sales: 600 / 1000 = 60.00%.
    EXPECT_EQ(set.TotalCostRate, QStringLiteral("60.00%"));
    // The rate is purchases over sales and the percent is purchases over all purchases. 服装 holds
    // goods 1 and its child's goods 2: 400 / 1000 = 40%, and 400 / 600 = 66.67%. 配件 shows 0 with
    // no text.
    ExpectRows(set, set.WareClassPathFld,
               {{QStringLiteral("服装"), 400, 40.0, QStringLiteral("40.00%"), QStringLiteral("66.67%")},
                {QStringLiteral("男装"), 200, 20.0, QStringLiteral("20.00%"), QStringLiteral("33.33%")},
                {QStringLiteral("鞋"), 100, 10.0, QStringLiteral("10.00%"), QStringLiteral("16.67%")},
                {QStringLiteral("配件"), 0, 0.0, {}, {}},
                {QStringLiteral("未归类"), 100, 10.0, QStringLiteral("10.00%"), QStringLiteral("16.67%")}});

    // The chosen category and what is below it.
    set.OnProgress = nullptr;
    set.Where.WareClassIdFld->SetAsString(QStringLiteral("1."));
    set.Query();
    // 未归类 is still listed under the filter, and the total stays at 600.
    EXPECT_EQ(set.DataSet()->RecordCount(), 3); // 服装, 男装, 未归类
    EXPECT_EQ(set.TotalBuyFund, 600);
}

TEST_P(CostRates, WithoutSalesEveryRateStaysEmpty) {
    // Every sale is moved out of March, so no rate can be worked out.
    Database.Execute(QStringLiteral("update sale set BizDate=:Day"), {DBParam("Day", QDateTime(QDate(2026, 4, 1), {}))});
    TWareClassCostRateSet set;
    Period(set, QDate(2026, 3, 1), QDate(2026, 3, 31));
    set.Query();
    EXPECT_EQ(set.SaleFund, 0);
    EXPECT_EQ(set.TotalCostRate, QString());
    TDataSet* ds = set.DataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        EXPECT_TRUE(ds->CellValue(r, set.CostRateFld->Index()).isNull());
        EXPECT_EQ(ds->CellValue(r, set.CostRateCalcFld->Index()).toString(), QString());
    }
    // The share of purchases still holds without sales: 400 / 600 = 66.67% for 服装.
    EXPECT_EQ(ds->CellValue(0, set.PercentFld->Index()).toString(), QStringLiteral("66.67%"));
}

TEST_P(CostRates, ByGoodsEveryItemOfTheChosenSubtreeAlsoUnbought) {
    TWareCostRateSet set;
    Period(set, QDate(2026, 3, 1), QDate(2026, 3, 31));
    set.Query();
    // One row is produced per goods item, four in all.
    ASSERT_EQ(set.DataSet()->RecordCount(), 4);
    EXPECT_EQ(set.TotalCostRate, QStringLiteral("60.00%"));

    // Within 服装 only its goods count, also on the sales side (the sale is of goods 1).
    set.Where.WareClassIdFld->SetAsString(QStringLiteral("1."));
    // A second purchase of goods 1, for 0, must not add a row.
    Bought(1, 0); // bought for nothing: still one row per item
    set.Query();
    EXPECT_EQ(set.SaleFund, 1000);
    EXPECT_EQ(set.TotalBuyFund, 400);
    // With the subtree limited to 服装, the total purchases are 400. Goods 1 has a rate of 200 /
    // 1000 = 20% and a share of 200 / 400 = 50%.
    ExpectRows(set, set.WareIdFld,
               {{QStringLiteral("1"), 200, 20.0, QStringLiteral("20.00%"), QStringLiteral("50.00%")},
                {QStringLiteral("2"), 200, 20.0, QStringLiteral("20.00%"), QStringLiteral("50.00%")}});
    set.Where.WareClassIdFld->SetAsString(QStringLiteral("2."));
    set.Query();
    // The sale is of goods 1, outside 鞋, so the sales side is 0 and the total rate is empty.
    EXPECT_EQ(set.SaleFund, 0);
    EXPECT_EQ(set.TotalCostRate, QString());
}

} // namespace
