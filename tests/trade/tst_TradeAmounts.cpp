// The amounts of a purchase or sale come from one routine: document-currency prices and
// quantities, the rate and the price decimals give every stored price and amount.

#include "trade/RSale.h"
#include "trade/TTradeAmounts.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
    const char* name;
    double rate;
    int priceDecimals;
    QList<std::pair<double, double>> lines; // (Qty, Price1)
    double recpFund1;
    QList<std::pair<double, double>> stored; // (Price, Fund) per line
    double shldFund1, shldFund, recpFund;
};

TEST(TradeAmounts, LinesAndHeaderFollowTheRateAndThePriceDecimals) {
    const AmountCase cases[] = {
        {"local currency", 1, 2, {{2, 10.5}, {3, 0.333}}, 5, {{10.5, 21}, {0.33, 0.99}}, 22, 22, 5},
        // Each line's local price is rounded first, its amount from that price.
        {"foreign, two decimals", 7.1234, 2, {{2, 10.555}}, 5, {{75.19, 150.38}}, 21.11, 150.37, 35.62},
        {"foreign, four decimals", 7.1234, 4, {{2, 10.555}}, 0, {{75.1875, 150.38}}, 21.11, 150.37, 0},
        {"no price decimals", 6.5, 0, {{3, 1.25}}, 3.75, {{8, 24}}, 3.75, 24.38, 24.38},
        // Halves go away from zero.
        {"half a cent", 1, 2, {{1, 0.125}, {1, 2.675}}, 0, {{0.13, 0.13}, {2.68, 2.68}}, 2.81, 2.81, 0},
        {"no lines", 7, 2, {}, 10, {}, 0, 0, 70},
    };
    for (const AmountCase& c : cases) {
        RSale sale;
        sale.BizhongRate = c.rate;
        sale.RecpFund1 = c.recpFund1;
        for (const auto& [qty, price1] : c.lines) {
            RSaledl line;
            line.Qty = qty;
            line.Price1 = price1;
            sale.Details << line;
        }
        TTradeAmounts::Compute(sale, c.priceDecimals);
        ASSERT_EQ(sale.Details.size(), c.stored.size()) << c.name;
        for (qsizetype i = 0; i < c.stored.size(); ++i) {
            EXPECT_DOUBLE_EQ(*sale.Details[i].Price, c.stored[i].first) << c.name << " line " << i;
            EXPECT_DOUBLE_EQ(*sale.Details[i].Fund, c.stored[i].second) << c.name << " line " << i;
        }
        EXPECT_DOUBLE_EQ(sale.ShldFund1, c.shldFund1) << c.name;
        EXPECT_DOUBLE_EQ(sale.ShldFund, c.shldFund) << c.name;
        EXPECT_DOUBLE_EQ(sale.RecpFund, c.recpFund) << c.name;
    }
}

TEST(TradeAmounts, ALineWithoutQuantityOrPriceHasNoDocumentAmountAndCountsNothing) {
    RSale sale;
    sale.BizhongRate = 2;
    RSaledl noQty, noPrice;
    noQty.Price1 = 5;
    noPrice.Qty = 3;
    sale.Details << noQty << noPrice;
    TTradeAmounts::Compute(sale, 2);
    EXPECT_FALSE(sale.Details[0].Fund1.has_value());
    EXPECT_FALSE(sale.Details[1].Fund1.has_value());
    EXPECT_DOUBLE_EQ(*sale.Details[0].Price, 10);
    EXPECT_DOUBLE_EQ(*sale.Details[0].Fund, 0);
    EXPECT_DOUBLE_EQ(*sale.Details[1].Price, 0);
    EXPECT_DOUBLE_EQ(sale.ShldFund1, 0);
}

TEST(TradeAmounts, ALastLocalPriceIsShownInTheDocumentsCurrency) {
    EXPECT_DOUBLE_EQ(TTradeAmounts::DocumentPrice(71.234, 7.1234, 2), 10);
    EXPECT_DOUBLE_EQ(TTradeAmounts::DocumentPrice(10, 3, 4), 3.3333);
    EXPECT_DOUBLE_EQ(TTradeAmounts::DocumentPrice(10, 0, 2), 10); // no rate yet: as it is
}

} // namespace
