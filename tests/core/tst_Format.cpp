/*
 * Exercises the number and date formatting the program shows: FormatFloat against a table of
 * patterns, the two rounding functions RoundFloat and RoundTo with their different treatment of
 * halves, and FormatDateTime's patterns. A randomised test ties RoundFloat to FormatFloat by
 * checking that the rounded double equals the displayed text read back as a number, so the two
 * must change together.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// One row of the parameterised table: the pattern as UTF-8 text, the value, and the exact text
// expected.
struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

class FormatFloatCases : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatCases, FormatsAsTheProgramShowsNumbers) {
    const FloatCase c = GetParam();
    // The pattern and value are streamed on failure because the generated test name carries only
    // the row index.
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(), c.expected)
        << c.pattern << " " << c.value;
}

// Rows cover grouping, values whose double lies just below a decimal half (2.675, 1.005),
// negatives that round to zero, optional "#" digits, a point with no digits, ";" sections for
// negative and zero, quoted literal text, and an empty pattern. Names are "case" plus the index
// because gtest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloatCases,
                         ::testing::Values(FloatCase{",0.00", 1234567.891, "1,234,567.89"},
                                           FloatCase{",0.00", 0, "0.00"},
                                           FloatCase{",0.00", -1234.5, "-1,234.50"},
                                           FloatCase{"0.00", 2.675, "2.68"},    // not 2.67: half away from zero
                                           FloatCase{"0.00", 1.005, "1.01"},
                                           FloatCase{"0.00", -2.675, "-2.68"},
                                           FloatCase{"0.00", -0.001, "0.00"},   // no "-0.00"
                                           FloatCase{"0.##", 3.1, "3.1"},
                                           FloatCase{"0.##", 3, "3"},
                                           FloatCase{"0.", 7.5, "8"},
                                           FloatCase{"0", 0.4, "0"},
                                           FloatCase{"#,##0.000", 999999.9996, "1,000,000.000"},
                                           FloatCase{"0.00;(0.00);zero", -5, "(5.00)"},
                                           FloatCase{"0.00;(0.00);zero", 0, "zero"},
                                           FloatCase{"\"¥\"0.00", 12, "¥12.00"},
                                           FloatCase{"0.0000", 0.00005, "0.0001"},
                                           FloatCase{"", 0.1 + 0.2, "0.3"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// RoundFloat sends halves away from zero: -1.5 at 0 decimals gives -2, and 2.675 gives 2.68 even
// though the stored double is slightly below 2.675.
TEST(RoundFloat, RoundsLikeTheDisplay) {
    EXPECT_DOUBLE_EQ(RoundFloat(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundFloat(0.1 + 0.2, 2), 0.3);
    EXPECT_DOUBLE_EQ(RoundFloat(-1.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundFloat(123.456789, 4), 123.4568);
}

TEST(RoundTo, RoundsHalvesToEvenOnTheDecimalForm) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {{0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.675, 2, 2.68}, {2.665, 2, 2.66}, {-0.125, 2, -0.12},
                 {0.1251, 2, 0.13}, {2.5, 0, 2}, {3.5, 0, 4}, {1234.5678, 2, 1234.57}, {0.0049, 2, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundTo(c.value, c.decimals), c.expected) << c.value;
}

// Rounding a stored value must give exactly what the user sees on screen, for every kind of value.
TEST(RoundFloat, AgreesWithTheDisplayedTextOnAnyValue) {
    // A fixed seed makes every run produce the same values, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> magnitude(-8, 12);
    const double fixed[] = {0.5, 1.5, 2.5, 9.995, 99.995, 999999.995, 1e15 + 0.5, 0.0049999999, 5e-7, 1e-20,
                            0.30000000000000004, 123456789012.345};
    std::vector<double> values(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes run from 1e-8 to 1e12, with either sign.
        const double v = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
        values.push_back(v);
        // A value cut to three decimals, plus 0.0005 or 0.005, lands on a half at the fourth or
        // third decimal, where the two functions are most likely to disagree.
        values.push_back(std::round(v * 1000) / 1000 + (random() % 2 ? 0.0005 : 0.005)); // halves
    }
    for (double v : values)
        for (int decimals : {0, 1, 2, 4, 6}) {
            // 0 decimals gives the pattern "0"; 2 gives "0.00".
            const QString pattern = decimals ? "0." + QString(decimals, u'0') : QStringLiteral("0");
            ASSERT_EQ(RoundFloat(v, decimals), FormatFloat(pattern, v).toDouble()) << v << " " << decimals;
        }
}

TEST(FormatDateTime, ReadsTheProgramsPatterns) {
    const QDateTime t(QDate(2013, 9, 3), QTime(7, 5, 9));
    // "mm" after a year is the month, and after "hh" it is the minutes. Quoted text is copied as
    // written, and single letters drop the leading zero ("m" gives 9, "d" gives 3).
    EXPECT_EQ(FormatDateTime("yyyy\"-\"mm\"-\"dd", t).toStdString(), "2013-09-03");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:mm:ss", t).toStdString(), "2013-09-03 07:05:09");
    EXPECT_EQ(FormatDateTime("yymm", t).toStdString(), "1309");
    EXPECT_EQ(FormatDateTime("yyyy年m月d日", t).toStdString(), "2013年9月3日");
}
