// The bounds every service holds numbers and dates to, and the conversion to cents that may not
// wrap whatever it is given.

#include "core/ValueBounds.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each case runs its checks on a fresh TValueBounds and compares the collected message; an empty
// expected message means every value held. A finding starts with CR LF, names the field, shows the
// value and states the limit. The limits are amounts below 10^13, quantities and prices below
// 10^9, rates from 0.000001 to 1000000, and dates from 1900 through 2100.
TEST(ValueBounds, EachKindOfValueHoldsOrIsRefusedWithItsFieldNamed) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(TValueBounds&)> check;
        QString message;
    };
    // Infinity and NaN count as out of range and are shown as inf and nan. Passing false as
    // Quantity's third argument refuses negative values, and a price of -0.01 is refused.
    const Case cases[] = {
        {"amounts to the cent below 10^13", [](TValueBounds& b) { b.Amount(9999999999999.99, "金额"); b.Amount(-9999999999999.99, "金额"); }, {}},
        {"an amount of 10^13", [](TValueBounds& b) { b.Amount(1e13, "金额"); },
         QStringLiteral("\r\n金额 10000000000000 超出范围,金额须小于 10000000000000")},
        {"an amount of 1e308", [](TValueBounds& b) { b.Amount(1e308, "预收预付"); },
         QStringLiteral("\r\n预收预付 1e+308 超出范围,金额须小于 10000000000000")},
        {"not a number", [nan](TValueBounds& b) { b.Amount(nan, "金额"); },
         QStringLiteral("\r\n金额 nan 超出范围,金额须小于 10000000000000")},
        {"quantities below 10^9, negative where they may be",
         [](TValueBounds& b) { b.Quantity(999999999.999, "数量"); b.Quantity(-5, "数量"); b.Quantity(0, "盘点数量", false); }, {}},
        {"a thirty-digit quantity", [](TValueBounds& b) { b.Quantity(1e30, "明细第 1 行的数量"); },
         QStringLiteral("\r\n明细第 1 行的数量 1e+30 超出范围,数量须小于 1000000000")},
        {"a negative counted quantity", [](TValueBounds& b) { b.Quantity(-5, "明细第 2 行的盘点数量", false); },
         QStringLiteral("\r\n明细第 2 行的盘点数量 -5 不能为负数")},
        {"prices from 0", [](TValueBounds& b) { b.Price(0, "单价"); b.Price(999999999, "单价"); }, {}},
        {"a negative price", [](TValueBounds& b) { b.Price(-0.01, "单价"); }, QStringLiteral("\r\n单价 -0.01 不能为负数")},
        {"an infinite price", [inf](TValueBounds& b) { b.Price(inf, "单价"); },
         QStringLiteral("\r\n单价 inf 超出范围,单价须小于 1000000000")},
        {"rates at both ends", [](TValueBounds& b) { b.Rate(0.000001, "汇率"); b.Rate(1000000, "汇率"); }, {}},
        {"a rate of 1e-308", [](TValueBounds& b) { b.Rate(1e-308, "汇率"); },
         QStringLiteral("\r\n汇率 1e-308 超出范围,须在 0.000001 至 1000000 之间")},
        {"a rate of 1e308", [](TValueBounds& b) { b.Rate(1e308, "汇率"); },
         QStringLiteral("\r\n汇率 1e+308 超出范围,须在 0.000001 至 1000000 之间")},
        {"dates 1900 to 2100, a null date", [](TValueBounds& b) {
             // A default-constructed date passes, so an empty date produces no finding.
             b.Date({1900, 1, 1}, "日期"); b.Date({2100, 12, 31}, "日期"); b.Date({}, "日期"); }, {}},
        {"the year 1", [](TValueBounds& b) { b.Date({1, 1, 1}, "日期"); },
         QStringLiteral("\r\n日期 0001-01-01 超出范围,须在 1900-01-01 至 2100-12-31 之间")},
        {"the year 9999", [](TValueBounds& b) { b.Date({9999, 12, 31}, "日期"); },
         QStringLiteral("\r\n日期 9999-12-31 超出范围,须在 1900-01-01 至 2100-12-31 之间")},
        {"many findings: the first five and a count",
         [](TValueBounds& b) {
             // Eight negative prices give eight findings. The message lists the first five and
             // then a count of the remaining three.
             for (int i = 1; i <= 8; ++i) b.Price(-i, QStringLiteral("明细第 %1 行的单价").arg(i));
         },
         QStringLiteral("\r\n明细第 1 行的单价 -1 不能为负数\r\n明细第 2 行的单价 -2 不能为负数\r\n明细第 3 行的单价 -3 不能为负数"
                        "\r\n明细第 4 行的单价 -4 不能为负数\r\n明细第 5 行的单价 -5 不能为负数\r\n……另有 3 处同样的问题")},
    };
    // Holds must be true exactly when Message is empty.
    for (const Case& c : cases) {
        TValueBounds bounds;
        c.check(bounds);
        EXPECT_EQ(bounds.Message(), c.message) << c.name;
        EXPECT_EQ(bounds.Holds(), c.message.isEmpty()) << c.name;
    }
}

// Rounds to the cent, so -0.125 becomes -13. Out-of-range input clamps instead of overflowing:
// 1e17, 1e308 and positive infinity give the qint64 maximum, their negatives give the minimum, and
// NaN gives the maximum.
TEST(ValueBounds, CentsNeverWrap) {
    constexpr qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
    const struct {
        double amount;
        qint64 cents;
    } cases[] = {
        {0, 0},
        {100.25, 10025},
        {-0.125, -13},
        {9999999999999.99, 999999999999999},
        {1e17, max}, // wrapped to a negative number before
        {-1e17, min},
        {1e308, max},
        {std::numeric_limits<double>::infinity(), max},
        {-std::numeric_limits<double>::infinity(), min},
        {std::numeric_limits<double>::quiet_NaN(), max},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatedCents(c.amount), c.cents) << c.amount;
}

} // namespace
