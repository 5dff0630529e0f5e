// The costs on the demonstration firm, whose documents (transfers and stock counts included) are
// saved through the document services, against a replay written here independently: its own
// queries per table, its own ordering in memory, no carry-forward.

#include "StockFixture.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"
#include "stock/DemoStockSaver.h"
#include "stock/TCostCalc.h"
#include "stock/TCostUpdate.h"
#include "stock/TStockSet.h"
#include "trade/DemoTradeSaver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

namespace {

// One stock movement of a goods item in a warehouse, with a signed quantity. ord 0 is stock coming
// in (purchases, incoming transfers, counts) and ord 1 is sales and outgoing transfers. billType
// tags the source table, and sale marks sale lines, which are the only lines compared.
struct Movement {
    int house, ware;
    QDate date;
    int ord;
    double qty, price, fund;
    bool sale;
    int billType, billId, dlId;
};

std::vector<Movement> ReadMovements() {
    std::vector<Movement> out;
    auto read = [&](const QString& sql, int ord, bool sale, int billType) {
        for (QSqlQuery q = Database.OpenQuery(sql); q.next();)
            out.push_back({q.value(0).toInt(), q.value(1).toInt(), TDatabase::ToDateTime(q.value(2)).date(), ord,
                           q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(), sale, billType,
                           q.value(6).toInt(), q.value(7).toInt()});
    };
    // Purchase quantities take the purchase type's sign and sale quantities the opposite of the
    // sale type's sign, so a sale with a negative sign comes in as stock but is still a sale.
    read("select m.HouseId, d.WareId, m.BizDate, t.Sign*d.Qty, d.Price, d.Fund, m.Id, d.dlId from buy m join buydl d "
         "on d.MastId=m.Id join buytype t on t.Id=m.TypeId", 0, false, 0);
    read("select m.HouseId, d.WareId, m.BizDate, -t.Sign*d.Qty, d.Price, d.Fund, m.Id, d.dlId from sale m join saledl "
         "d on d.MastId=m.Id join saletype t on t.Id=m.TypeId", 1, true, 1);
    // Each transfer line is read twice: into InId as ord 0, and out of OutId, negated, as ord 1.
    read("select m.InId, d.WareId, m.BizDate, d.Qty, d.Price, d.Fund, m.Id, d.dlId from move m join movedl d on "
         "d.MastId=m.Id", 0, false, 4);
    read("select m.OutId, d.WareId, m.BizDate, -d.Qty, d.Price, d.Fund, m.Id, d.dlId from move m join movedl d on "
         "d.MastId=m.Id", 1, false, 4);
    // Count lines carry the signed difference and sit among the day's incoming stock.
    read("select m.HouseId, d.WareId, m.BizDate, d.Qty, d.Price, d.Fund, m.Id, d.dlId from regulate m join "
         "regulatedl d on d.MastId=m.Id", 0, false, 5);
    // Within a warehouse, goods item, day and ord, larger quantities come first because b.qty and
    // a.qty are swapped: +10 before +2, and -1 before -5. Ties then go by table, document and
    // line.
    std::sort(out.begin(), out.end(), [](const Movement& a, const Movement& b) {
        return std::tie(a.house, a.ware, a.date, a.ord, b.qty, a.billType, a.billId, a.dlId) <
               std::tie(b.house, b.ware, b.date, b.ord, a.qty, b.billType, b.billId, b.dlId);
    });
    return out;
}

class DemoCostingTest : public StockTest {};

TEST_P(DemoCostingTest, RecalculatedCostsAndStockAgreeWithAnIndependentReplay) {
    Operator.Load("sa");
    DemoOptions options;
    options.endDate = QDate(2026, 6, 30);
    options.tradeWriter = SaveDemoTrade;
    options.stockWriter = SaveDemoStockDocument;
    // The writers save every generated document through the document services, up to the end date.
    FillDemoData(Database, options);
    ASSERT_GT(Scalar("select count(*) from move").toInt(), 0);
    ASSERT_GT(Scalar("select count(*) from regulate").toInt(), 0);
    // The display decimals loaded here are the rounding the replay applies to quantities and
    // prices.
    LoadDisplaySettings();
    ASSERT_GT(TCostUpdate().Execute(), 0);
    EXPECT_EQ(Scalar("select count(*) from saledl where Cost is null").toInt(), 0);

    std::map<int, int> methods;
    for (QSqlQuery q = Database.OpenQuery("select Id, CostId from ware"); q.next();)
        methods[q.value(0).toInt()] = q.value(1).toInt();
    std::map<int, double> stored;
    for (QSqlQuery q = Database.OpenQuery("select dlId, Cost from saledl"); q.next();)
        stored[q.value(0).toInt()] = q.value(1).toDouble();

    // Moving average and first in first out, replayed line by line.
    const int q = DisplaySettings.QtyDecimals, p = DisplaySettings.PriceDecimals;
    std::map<std::pair<int, int>, double> balances;
    const std::vector<Movement> lines = ReadMovements();
    int compared = 0;
    for (size_t i = 0; i < lines.size();) {
        const int house = lines[i].house, ware = lines[i].ware, method = methods[ware];
        // a is the moving average, b the running quantity, and shortfall the quantity sold beyond
        // stock that later incoming stock must still cover.
        double a = 0, b = 0, shortfall = 0;
        std::deque<std::pair<double, double>> layers; // quantity, price
        for (; i < lines.size() && lines[i].house == house && lines[i].ware == ware; ++i) {
            const Movement& m = lines[i];
            double cost = 0;
            if (method == CostMethod::MovingAverage) {
                // Only incoming non-sale stock moves the average: 10 at 5 then 10 at 8 gives (50 +
                // 80) / 20 = 6.5. A sale, returned or not, is costed at the current average,
                // rounded to 2 decimals.
                if (m.qty > 0 && !m.sale) a = b + m.qty > 0 ? RoundFloat((RoundTo(b * a, 2) + m.fund) / (b + m.qty), p) : 0;
                b = RoundFloat(b + m.qty, q);
                cost = RoundFloat(std::fabs(m.qty) * a, 2);
            } else if (method == CostMethod::FirstInFirstOut) {
                double value = 0, quantity = 0;
                for (const auto& [n, u] : layers) {
                    value += RoundFloat(n * u, 2);
                    quantity += n;
                }
                // The value of the remaining layers, each rounded to cents, divided by their
                // quantity. It prices returned sales and sales beyond stock.
                const double average = quantity > 0 ? RoundFloat(value / quantity, p) : 0;
                if (m.qty > 0) {
                    layers.push_back({m.qty, m.sale ? average : m.price});
                    cost = m.qty * average;
                    // Incoming stock first pays back what earlier sales took beyond stock,
                    // starting from the front layer.
                    for (; shortfall > 0 && !layers.empty();) {
                        const double take = std::min(shortfall, layers.front().first);
                        shortfall -= take;
                        if ((layers.front().first -= take) == 0) layers.pop_front();
                    }
                } else {
                    double need = -m.qty, spent = 0;
                    for (; need > 0 && !layers.empty();) {
                        const double take = std::min(need, layers.front().first);
                        spent += take * layers.front().second;
                        need -= take;
                        if ((layers.front().first -= take) == 0) layers.pop_front();
                    }
                    shortfall += need;
                    // A fully covered sale costs the sum of the layers it took, e.g. 10 at 5 and 5
                    // at 8 for 90. A sale that ran out of stock is costed in full at the average.
                    cost = need > 0 ? -m.qty * average : spent;
                }
                b += m.qty;
            } else {
                // Other methods only track the balance, for the stock comparison below.
                b += m.qty;
            }
            if (m.sale && (method == CostMethod::MovingAverage || method == CostMethod::FirstInFirstOut)) {
                EXPECT_NEAR(stored[m.dlId], cost, 1e-6) << "sale line " << m.dlId << " method " << method;
                ++compared;
            }
        }
        balances[{house, ware}] = b;
    }
    // Guards against a demo set too small to exercise the two methods.
    EXPECT_GT(compared, 100);

    // The stock list of every warehouse gives the replayed quantities.
    for (QSqlQuery h = Database.OpenQuery("select Id from warehouse"); h.next();) {
        TStockSet set;
        set.Where().HouseIdFld->SetAsInteger(h.value(0).toInt());
        set.Calculate();
        TDataSet* ds = set.DataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const std::pair<int, int> key(h.value(0).toInt(), set.WareIdFld->AsInteger());
            // A goods item the replay never saw reads as 0 from the map.
            EXPECT_NEAR(set.StockQtyFld->AsFloat(), balances[key], 1e-9);
        }
    }
}

} // namespace

INSTANTIATE_DB_TEST(DemoCostingTest);
