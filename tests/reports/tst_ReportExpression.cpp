/*
 * Tests ExpandReportText, which replaces each bracketed expression in a report text with its
 * printed value. The values come from the data sets, variables and page numbers of a TReportScope.
 * The fixture fills a document head and two lines, binds them as d0 and d1 at row 0, and sets page
 * 2 of 5, while VariablesScope answers two u_ variables. A table of cases covers fields, formats,
 * SUM, functions, arithmetic and literals. Further tests cover choosing a row, summing a range,
 * the raw value and errors.
 */
#include "ReportFixtures.h"
#include "core/Errors.h"
#include "reports/TReportExpression.h"

#include <gtest/gtest.h>

namespace {

class VariablesScope : public TReportScope {
public:
    std::optional<QString> Variable(const QString& name) const override {
        if (name == "u_Company") return QString("华联贸易公司");
        if (name == "u_Tel") return QString("021-5555");
        return std::nullopt;
    }
};

struct ExpressionCase {
    const char* text;
    const char* format;
    const char* expected;
};

class ReportExpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.AddLine("毛巾", 2, 1234.5);
        doc.AddLine("牙刷", 3, 10);
        scope.DataSets = {{"d0", doc.head.get()}, {"d1", doc.lines.get()}};
        // Rows picks the row each expression reads, independent of where the data set's cursor
        // stands.
        scope.Rows = {{"d0", 0}, {"d1", 0}};
        scope.Page = 2;
        scope.TotalPages = 5;
    }
    QString Expand(const QString& text, const QString& format = {}) { return ExpandReportText(text, format, scope); }

    DocumentData doc;
    VariablesScope scope;
};

}  // namespace

TEST_F(ReportExpressionTest, PrintsEachCaseOfTheTable) {
    // The lines hold 2 × 1234.5 = 2469 and 3 × 10 = 30, so SUM of Amount is 2499 and SUM of Qty *
    // 2 is (2 + 3) × 2 = 10. The first line's Qty 2 is not > 2, which gives 少.
    const ExpressionCase cases[] = {
        {"单号: [d0.\"Code\"]", "", "单号: XS13090001"},
        {"[d0.\"BizDate\"]", "", "2013-09-03"},
        {"[d0.\"BizDate\"]", "yyyy年mm月dd日", "2013年09月03日"},
        {"[d1.\"Price\"]", "", "1,234.50"},               // a money field prints as it shows
        {"[d1.\"Qty\"]", "0.00", "2.00"},
        {"[d1.qty]", "", "2"},                           // unquoted, any case
        {"[u_Company]", "", "华联贸易公司"},
        {"[u.\"u_Tel\"]", "", "021-5555"},
        {"[u.\"Nobody\"]", "", "Nobody"},                // a field of u it does not know prints its name
        {"[SUM(d1.\"Amount\")]", ",0.00", "2,499.00"},
        {"[SUM(d1.\"Qty\" * 2)]", "", "10"},
        {"[FormatFloat(',0.00', SUM(d1.\"Amount\"))]", "", "2,499.00"},
        {"[FormatDateTime('yyyy-mm-dd', d0.\"BizDate\")]", "", "2013-09-03"},
        {"[MoneyInCapitals(d0.\"Total\")]", "", "贰仟肆佰玖拾玖元整"},
        {"[MoneyInCapitals(20.1)]", "", "贰拾元壹角"},
        {"[Show1('Price', 1)]", "", "1"},
        {"第[Page]页/共[TotalPages]页", "", "第2页/共5页"},
        {"[1 + 2 * 3]", "", "7"},
        {"[(1 + 2) * 3 - -1]", "", "10"},
        {"[7 / 0]", "", "0"},
        {"['a''b' + 'c']", "", "a'bc"},
        {"[IIF(d1.\"Qty\" > 2, '多', '少')]", "", "少"},
        {"[IIF(d0.\"ClientName\" = '上海华联商厦', 1, 0)]", "", "1"},
        {"no brackets", "", "no brackets"},
        {"[unclosed", "", "[unclosed"},
    };
    for (const ExpressionCase& c : cases)
        EXPECT_EQ(Expand(QString::fromUtf8(c.text), QString::fromUtf8(c.format)), QString::fromUtf8(c.expected)) << c.text;
}

TEST_F(ReportExpressionTest, ReadsTheRowTheScopeNamesWithoutMovingTheCursor) {
    doc.lines->First();
    scope.Rows["d1"] = 1;
    EXPECT_EQ(Expand("[d1.\"WareName\"]"), "牙刷");
    EXPECT_EQ(doc.lines->RecNo(), 0);
}

TEST_F(ReportExpressionTest, SumAddsOnlyTheRangeTheBandCloses) {
    // The range {1, 1} covers only row 1, so only the second line's 3 is added.
    scope.Ranges[doc.lines.get()] = {1, 1};
    EXPECT_EQ(Expand("[SUM(d1.\"Qty\")]"), "3");
    EXPECT_EQ(Expand("[d1.\"Qty\"]"), "2");   // the current row is back after the sum
}

TEST_F(ReportExpressionTest, GivesTheRawValueOfASingleExpression) {
    QVariant raw;
    // raw receives the unformatted value when the whole text is one expression; with other text
    // around it, raw is left invalid.
    ExpandReportText("[d1.\"Amount\"]", ",0.00", scope, &raw);
    EXPECT_DOUBLE_EQ(raw.toDouble(), 2469);
    ExpandReportText("合计 [d1.\"Amount\"]", {}, scope, &raw);
    EXPECT_FALSE(raw.isValid());
}

TEST_F(ReportExpressionTest, ReportsUnknownNamesAndBadSyntaxWithTheExpression) {
    for (const char* bad : {"[d5.\"Code\"]", "[d0.\"Nothing\"]", "[NoSuchVariable]", "[1 +]", "[Nope(1)]",
                            "[SUM(1)]"}) {
        try {
            Expand(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const Exception& e) {
            // The message must quote the three characters after the opening bracket, for example
            // d5. for the first case.
            EXPECT_TRUE(e.Message().contains(QString(bad).mid(1, 3))) << e.what();
        }
    }
}

TEST(ReportExpressionList, FindsEveryBracketedPartOutsideQuotes) {
    // A ] inside quotes does not end the expression.
    EXPECT_EQ(ExpressionsOf("a [x] b [IIF(1, ']', 'y')] c"), QStringList({"x", "IIF(1, ']', 'y')"}));
}
