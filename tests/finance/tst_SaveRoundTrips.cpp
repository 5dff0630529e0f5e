// A shop across the internet waits for every round trip: a document of fifty lines must be saved
// with no more statements and round trips than one of a single line, whatever its kind.

#include "FinanceFixture.h"

#include "core/SettingKeys.h"
#include "core/StatementCounter.h"
#include "core/TKeyValue.h"
#include "data/DatabaseCreator.h"
#include "finance/DemoFinanceSaver.h"
#include "stock/DemoStockSaver.h"
#include "trade/DemoTradeSaver.h"

#include <functional>

namespace {

class SaveRoundTrips : public FinanceTest {
protected:
    static constexpr int Wares = 50;

    void SetUp() override {
        FinanceTest::SetUp();
        if (IsSkipped()) return;
        for (int id = 4; id <= Wares; ++id)
            Database.Execute(QStringLiteral("insert into ware (Id, Code, Name, Unit, InPrice, OutPrice, CostId) values "
                                            "(:Id, :Code, :Name, '个', 10, 20, 0)"),
                             {DBParam("Id", id), DBParam("Code", QStringLiteral("W%1").arg(id)),
                              DBParam("Name", QStringLiteral("货品%1").arg(id))});
        // The check that costs the most statements: warn before stock goes below zero.
        TKeyValue::SetValue(SettingKey::NegativeStockControl, NegativeStock::Warn);
    }

    static QDate Day() { return QDate::currentDate(); }

    static DemoTrade Trade(bool sale, int lines) {
        DemoTrade trade{.sale = sale, .day = Day(), .partnerId = 1, .houseId = 1, .personId = 1, .bizhongId = 1};
        for (int i = 0; i < lines; ++i)
            trade.lines << DemoTradeLine{.wareId = i + 1, .size = QString::number(37 + i % 3), .sizeId = 1 + i % 3,
                                         .qty = sale ? 1 : 10, .price1 = sale ? 20.0 : 10.0};
        return trade;
    }

    static DemoStockDocument StockDocument(bool count, int lines) {
        DemoStockDocument doc{.count = count, .day = Day(), .houseId = 1, .toHouseId = 2, .handmanId = 1};
        for (int i = 0; i < lines; ++i)
            doc.lines << DemoStockLine{.wareId = i + 1, .size = QString::number(37 + i % 3), .sizeId = 1 + i % 3,
                                       .qty = count ? 2 : 1, .bookQty = 8, .counted = 10, .price = 10, .fund = 10};
        return doc;
    }

    // A receipt (payment) settling that many sales (purchases) of 100 each, made for it.
    static DemoSettlement Settlement(bool customer, int lines) {
        DemoSettlement doc{.customer = customer, .day = Day(), .partnerId = 1, .bankId = 1, .handmanId = 1, .bizhongId = 1};
        for (int i = 0; i < lines; ++i)
            doc.lines << DemoSettlementLine{.documentId = FinanceTest::Trade(customer ? TSide::Receivable : TSide::Payable,
                                                                            Day(), 100),
                                            .settled1 = 100};
        return doc;
    }
};

INSTANTIATE_DB_TEST(SaveRoundTrips);

struct Counted {
    int statements = 0, roundTrips = 0;
};

TEST_P(SaveRoundTrips, FiftyLinesCostNoMoreThanOne) {
    struct Kind {
        const char* name;
        // Makes a new document of that many lines and gives the save to count.
        std::function<std::function<void()>(int lines)> make;
    };
    // In this order, so that the sales and transfers find the purchases' stock.
    const Kind kinds[] = {
        {"purchase", [](int n) { return [trade = Trade(false, n)] { SaveDemoTrade(trade); }; }},
        {"sale", [](int n) { return [trade = Trade(true, n)] { SaveDemoTrade(trade); }; }},
        {"transfer", [](int n) { return [doc = StockDocument(false, n)] { SaveDemoStockDocument(doc); }; }},
        {"count", [](int n) { return [doc = StockDocument(true, n)] { SaveDemoStockDocument(doc); }; }},
        {"receipt", [](int n) { return [doc = Settlement(true, n)] { SaveDemoSettlement(doc); }; }},
        {"payment", [](int n) { return [doc = Settlement(false, n)] { SaveDemoSettlement(doc); }; }},
    };
    auto measure = [](const Kind& kind, int lines) {
        const std::function<void()> save = kind.make(lines);
        TStatementCounter counter(Database);
        save();
        return Counted{counter.Statements(), counter.RoundTrips()};
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const Counted one = measure(kind, 1);
        const Counted fifty = measure(kind, 50);
        EXPECT_GT(one.statements, 0);
        std::printf("%s: %d statements, %d round trips; fifty lines: %d, %d\n", kind.name, one.statements,
                    one.roundTrips, fifty.statements, fifty.roundTrips);
        EXPECT_LE(fifty.statements, one.statements);
        EXPECT_LE(fifty.roundTrips, one.roundTrips);
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'\n').toStdString();
    }
}

} // namespace
