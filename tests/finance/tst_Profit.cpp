// The operating profit summary, worked by hand: sales net of returns with their cost, a line
// not yet costed counted rather than read as cost 0, every income and expense item also
// without movement, and the sales conditions that leave the other rows alone.

#include "CashFixture.h"

#include "finance/TProfitByMonth.h"
#include "finance/TProfitSumset.h"

#include <QProcess>

namespace {

// The base fixture supplies the first income and outlay items; this fixture adds a second of each,
// which has no movement. The fifth argument 2 makes the March 4 sale of 50 count as a return.
class ProfitSummary : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        if (IsSkipped()) return;
        Database.Execute(QStringLiteral("insert into fn_income_item (Id, Name) values (2, '租金收入')"));
        Database.Execute(QStringLiteral("insert into fn_outlay_item (Id, Name) values (2, '工资')"));
        // Costed takes the id that Trade returns.
        Costed(Trade(TSide::Receivable, QDate(2026, 3, 2), 300), 180);
        Trade(TSide::Receivable, QDate(2026, 3, 3), 100); // not costed yet
        Costed(Trade(TSide::Receivable, QDate(2026, 3, 4), 50, 0, 2), 30);
        Costed(Trade(TSide::Receivable, QDate(2026, 3, 31), 200, 0, 1, OtherPartner), 150);
        // April 1 falls outside the March period but counts in the monthly totals, at a cost of
        // only 1.
        Costed(Trade(TSide::Receivable, QDate(2026, 4, 1), 1000), 1);
        Income(QDate(2026, 3, 8), Cash, 30);
        Income(QDate(2026, 4, 8), Cash, 99);
        Outlay(QDate(2026, 3, 31), Bank, 12.5);
    }
    // Every saledl line of the sale gets the same cost.
    static void Costed(int sale, double cost) {
        Database.Execute(QStringLiteral("update saledl set Cost=:Cost where MastId=:Id"),
                         {DBParam("Cost", cost), DBParam("Id", sale)});
    }
    // Fund and cost stay QVariants so an item without movement (NULL) can be told apart from an
    // amount of 0.
    struct Row {
        QString type, item;
        QVariant fund, cost;
        double profit;
    };
    static QList<Row> Rows(TProfitSumset& set) {
        QList<Row> rows;
        TDataSet* ds = set.DataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            rows.append({ds->CellValue(r, set.TypeNameFld->Index()).toString(),
                         ds->CellValue(r, set.ItemNameFld->Index()).toString(), ds->CellValue(r, set.FundFld->Index()),
                         ds->CellValue(r, set.CostFld->Index()), ds->CellValue(r, set.ProfitFld->Index()).toDouble()});
        return rows;
    }
    static void ExpectRows(TProfitSumset& set, const QList<Row>& expected) {
        const QList<Row> rows = Rows(set);
        ASSERT_EQ(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(rows[r].type, expected[r].type);
            EXPECT_EQ(rows[r].item, expected[r].item);
            EXPECT_EQ(rows[r].fund.isNull(), expected[r].fund.isNull());
            EXPECT_EQ(rows[r].fund.toDouble(), expected[r].fund.toDouble());
            EXPECT_EQ(rows[r].cost.isNull(), expected[r].cost.isNull());
            EXPECT_EQ(rows[r].cost.toDouble(), expected[r].cost.toDouble());
            EXPECT_EQ(rows[r].profit, expected[r].profit);
        }
    }
};
INSTANTIATE_DB_TEST(ProfitSummary);

// An empty QVariant, the expected value of a cell without movement.
const QVariant None;

TEST_P(ProfitSummary, MonthWithAReturnAndAnUncostedLine) {
    TProfitSumset set;
    set.Where.BeginDateFld->SetValue(QDateTime(QDate(2026, 3, 1), {}));
    set.Where.EndDateFld->SetValue(QDateTime(QDate(2026, 3, 31), {}));
    set.Query();
    // 300 + 100 - 50 + 200; cost 180 - 30 + 150 with the line of 100 still uncosted.
    ExpectRows(set, {{QStringLiteral("销货"), QStringLiteral("小计"), 550.0, 300.0, 250},
                     {QStringLiteral("其他收入"), QStringLiteral("利息收入"), 30.0, None, 30},
                     {QStringLiteral("其他收入"), QStringLiteral("租金收入"), None, None, 0},
                     {QStringLiteral("费用开支"), QStringLiteral("房租"), None, 12.5, -12.5},
                     {QStringLiteral("费用开支"), QStringLiteral("工资"), None, None, 0}});
    // Only the March 3 sale of 100 lacks a cost.
    EXPECT_EQ(set.Uncosted, 1);
}

TEST_P(ProfitSummary, SaleConditionsChangeOnlyTheSalesRow) {
    struct Case {
        const char* name;
        // A pointer to a TProfitWhere member, so each case sets a different condition on the same
        // kind of object.
        TField* TProfitWhere::*field;
        int value;
        double fund, cost;
        int uncosted;
    };
    // The customer case keeps only the March 31 sale (200 at cost 150). The returns case keeps the
    // March 4 return (-50 at -30). Warehouse 2 has no sales at all.
    const QList<Case> cases{
        {"customer", &TProfitWhere::ClientIdFld, OtherPartner, 200, 150, 0},
        {"returns", &TProfitWhere::TypeIdFld, 2, -50, -30, 0},
        {"warehouse without sales", &TProfitWhere::HouseIdFld, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProfitSumset set;
        set.Where.BeginDateFld->SetValue(QDateTime(QDate(2026, 3, 1), {}));
        set.Where.EndDateFld->SetValue(QDateTime(QDate(2026, 3, 31), {}));
        (set.Where.*c.field)->SetAsInteger(c.value);
        set.Query();
        const QList<Row> rows = Rows(set);
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[0].fund.toDouble(), c.fund);
        EXPECT_EQ(rows[0].cost.toDouble(), c.cost);
        EXPECT_EQ(rows[0].profit, c.fund - c.cost);
        EXPECT_EQ(set.Uncosted, c.uncosted);
        // The income row (index 1) and the expense row (index 3) keep their March figures whatever
        // the sales condition.
        EXPECT_EQ(rows[1].fund.toDouble(), 30);
        EXPECT_EQ(rows[3].cost.toDouble(), 12.5);
    }
}

TEST_P(ProfitSummary, PeriodWithoutDocumentsListsEveryItem) {
    TProfitSumset set;
    set.Where.BeginDateFld->SetValue(QDateTime(QDate(2025, 1, 1), {}));
    set.Where.EndDateFld->SetValue(QDateTime(QDate(2025, 12, 31), {}));
    set.Query();
    // Unlike the items, the sales row shows 0 rather than NULL when there are no sales.
    ExpectRows(set, {{QStringLiteral("销货"), QStringLiteral("小计"), 0.0, 0.0, 0},
                     {QStringLiteral("其他收入"), QStringLiteral("利息收入"), None, None, 0},
                     {QStringLiteral("其他收入"), QStringLiteral("租金收入"), None, None, 0},
                     {QStringLiteral("费用开支"), QStringLiteral("房租"), None, None, 0},
                     {QStringLiteral("费用开支"), QStringLiteral("工资"), None, None, 0}});
    EXPECT_EQ(set.Uncosted, 0);
}

TEST_P(ProfitSummary, MonthsAddUpToThePeriod) {
    struct Case {
        const char* name;
        QDate first, last;
        int type;
        QList<RMonthProfit> months;
    };
    // March from the 2nd: 250 of sales with the uncosted line at 0, 30 income, 12.5 expense;
    // April: 1000 sold at a cost of 1 and 99 income. Returns only: March's -50 at cost -30.
    const QList<Case> cases{
        {"two months", QDate(2026, 3, 2), QDate(2026, 4, 30), 0,
         {{QDate(2026, 3, 1), 580, 312.5, 267.5}, {QDate(2026, 4, 1), 1099, 1, 1098}}},
        {"cut to the period", QDate(2026, 3, 31), QDate(2026, 4, 1), 0,
         {{QDate(2026, 3, 1), 200, 162.5, 37.5}, {QDate(2026, 4, 1), 1000, 1, 999}}},
        {"returns", QDate(2026, 3, 1), QDate(2026, 4, 30), 2,
         {{QDate(2026, 3, 1), -20, -17.5, -2.5}, {QDate(2026, 4, 1), 99, 0, 99}}},
        {"no period", QDate(), QDate(2026, 4, 30), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProfitSumset period;
        if (c.first.isValid()) period.Where.BeginDateFld->SetValue(QDateTime(c.first, {}));
        period.Where.EndDateFld->SetValue(QDateTime(c.last, {}));
        if (c.type > 0) period.Where.TypeIdFld->SetAsInteger(c.type);
        const QList<RMonthProfit> months = ProfitByMonth(period.Where);
        ASSERT_EQ(months.size(), c.months.size());
        double profit = 0;
        for (qsizetype m = 0; m < months.size(); ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(months[m].Month, c.months[m].Month);
            EXPECT_DOUBLE_EQ(months[m].Fund, c.months[m].Fund);
            EXPECT_DOUBLE_EQ(months[m].Cost, c.months[m].Cost);
            EXPECT_DOUBLE_EQ(months[m].Profit, c.months[m].Profit);
            profit += months[m].Profit;
        }
        if (months.isEmpty()) continue;
        period.Query();
        double whole = 0;
        for (int r = 0; r < period.DataSet()->RecordCount(); ++r)
            whole += period.DataSet()->CellValue(r, period.ProfitFld->Index()).toDouble();
        // The monthly profits must add up to the profit column of the summary for the same
        // conditions.
        EXPECT_DOUBLE_EQ(profit, whole);
    }
}

TEST_P(ProfitSummary, CommandPrintsTheMonths) {
    QProcess cli;
    cli.start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), ConnectionString(), QStringLiteral("profit-months"),
                                              QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
                                              QStringLiteral("2026-04-30")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Month,Fund,Cost,Profit"), QStringLiteral("2026-03,580.00,312.50,267.50"),
                           QStringLiteral("2026-04,1099.00,1.00,1098.00")}));
    // From March 2, the uncosted March 3 line lies inside the period, so the command warns about
    // exactly one line.
    EXPECT_TRUE(cli.readAllStandardError().contains("1 sale lines of the period have no cost"));
}

} // namespace
