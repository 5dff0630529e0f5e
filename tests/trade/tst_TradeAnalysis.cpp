// The purchase and sales analyses on a firm whose figures are worked out by hand (see
// AnalysisFixture.cpp): signs, local currency, profit, settlement, conditions and the
// cross-tabs' columns.

#include "AnalysisFixture.h"

#include "trade/TBuyBillSums.h"
#include "trade/TBuyDetails.h"
#include "trade/TBuyGathering.h"
#include "trade/TBuyPeriodSums.h"
#include "trade/TBuySumView.h"
#include "trade/TSaleBillSums.h"
#include "trade/TSaleDetails.h"
#include "trade/TSaleGathering.h"
#include "trade/TSaleObjSums.h"
#include "trade/TSaleSumView.h"

namespace {

// The value of a field in the row whose key field holds the key; invalid when there is none.
QVariant At(const TSetBase& set, const TField* keyField, const QVariant& key, const TField* field) {
    // Scans the set's data set row by row and compares the key as text, so an int key 1 matches a
    // cell holding 1 whatever type the cell comes back as; the first matching row wins.
    TDataSet* ds = set.DataSet();
    for (int r = 0; r < ds->RecordCount(); ++r)
        if (ds->CellValue(r, keyField->Index()).toString() == key.toString()) return ds->CellValue(r, field->Index());
    return QStringLiteral("<no row %1>").arg(key.toString());
}

// The values of a field over all rows, as text ("" for null).
QStringList Column(const TSetBase& set, const TField* field) {
    QStringList out;
    // Reads through the data set, so a null cell becomes the empty string and a whole amount such
    // as 36.0 prints as "36"; rows come in the set's own order, which the expected lists depend
    // on.
    for (int r = 0; r < set.RecordCount(); ++r) out << set.DataSet()->CellValue(r, field->Index()).toString();
    return out;
}

// The names of the period columns of the current row that hold a value.
QStringList Filled(const TCrossTab& tab, int row) {
    QStringList out;
    // Months first, then quarters, then weekdays, the order the date cases list their columns in;
    // a column counts as filled when its cell is not null, even when it holds 0.
    for (const TField* f : tab.MonthFlds + tab.QuarterFlds + tab.WeekdayFlds)
        if (!tab.DataSet()->CellValue(row, f->Index()).isNull()) out << f->FieldName;
    return out;
}

// Both bounds are passed as midnight of the given dates; the end date is still inclusive, as the
// last-day test checks.
void Period(TDocumentCondition& c, const QDate& begin, const QDate& end) {
    c.xBeginDateFld->SetValue(QDateTime(begin, QTime(0, 0)));
    c.xEndDateFld->SetValue(QDateTime(end, QTime(0, 0)));
}

} // namespace

using TradeAnalysis = AnalysisTest;

// Purchases add and returns subtract, so W1 nets to 0 in March and spring while keeping +50 on
// Sunday and -50 on Friday. Items without documents stay listed until HideEmptyRows.
TEST_P(TradeAnalysis, PurchaseGoodsCrossTabSignsReturnsKeepsEmptyItemsUntilHiddenAndAveragesThePrice) {
    TBuySumWare tab;
    tab.Refresh();
    // All five goods items are listed in code order before any row is hidden.
    EXPECT_EQ(Column(tab, tab.WareCodeFld), (QStringList{"W1", "W2", "W3", "W4", "W5"}));
    // W1: bought 50.00 on a Sunday, returned 50.00 on a Friday, both in March.
    EXPECT_EQ(At(tab, tab.WareIdFld, 1, tab.FieldByName("Mar")).toDouble(), 0.0);
    EXPECT_EQ(At(tab, tab.WareIdFld, 1, tab.FieldByName("Sunday")).toDouble(), 50.0);
    EXPECT_EQ(At(tab, tab.WareIdFld, 1, tab.FieldByName("Friday")).toDouble(), -50.0);
    EXPECT_EQ(At(tab, tab.WareIdFld, 1, tab.FieldByName("Spring")).toDouble(), 0.0);
    EXPECT_FALSE(At(tab, tab.WareIdFld, 1, tab.TotalFld).isNull()); // 0.00, not empty
    EXPECT_TRUE(At(tab, tab.WareIdFld, 1, tab.PriceAvgFld).isNull()); // no quantity left
    // W2 in a foreign currency counts in local currency.
    EXPECT_EQ(At(tab, tab.WareIdFld, 2, tab.FieldByName("Apr")).toDouble(), 26.0);
    EXPECT_EQ(At(tab, tab.WareIdFld, 2, tab.FieldByName("Summer")).toDouble(), 26.0);
    EXPECT_EQ(At(tab, tab.WareIdFld, 2, tab.FieldByName("Monday")).toDouble(), 26.0);
    EXPECT_EQ(At(tab, tab.WareIdFld, 2, tab.QtyTotFld).toDouble(), 2.0);
    // 26 in local currency over a quantity of 2 gives the average price 13.
    EXPECT_EQ(At(tab, tab.WareIdFld, 2, tab.PriceAvgFld).toDouble(), 13.0);
    // W4's total is null, unlike W1's netted 0, and W4 is among the rows HideEmptyRows removes
    // below.
    EXPECT_TRUE(At(tab, tab.WareIdFld, 4, tab.TotalFld).isNull());

    tab.HideEmptyRows();
    EXPECT_EQ(Column(tab, tab.WareCodeFld), (QStringList{"W1", "W2", "W3"}));
}

// Each cross-tab groups the same purchases by another key, and each grouping adds up to 36: 0 + 36
// by supplier, 86 - 50 by buyer, 26 + 10 by year.
TEST_P(TradeAnalysis, PurchaseCrossTabsBySupplierBuyerCategoryAndYear) {
    TBuySumSupplier bySupplier;
    bySupplier.Refresh();
    EXPECT_EQ(Column(bySupplier, bySupplier.SplrNameFld), (QStringList{"供应商甲", "供应商乙"}));
    EXPECT_EQ(Column(bySupplier, bySupplier.TotalFld), (QStringList{"0", "36"}));

    TBuySumBuyman byBuyer;
    byBuyer.Refresh();
    EXPECT_EQ(Column(byBuyer, byBuyer.TotalFld), (QStringList{"86", "-50"}));

    TBuySumYear byYear;
    byYear.Refresh();
    EXPECT_EQ(Column(byYear, byYear.YearFld), (QStringList{"2013", "2014"}));
    EXPECT_EQ(Column(byYear, byYear.TotalFld), (QStringList{"26", "10"}));

    // Categories by code; no condition lists all three, a prefix only its branch.
    TBuySumWarecata byCategory;
    byCategory.Refresh();
    // Categories come in code order, with the child 0102 right after its parent 01; 10 + 0 + 26
    // again gives 36.
    EXPECT_EQ(Column(byCategory, byCategory.WarecataCodeFld), (QStringList{"01", "0102", "02"}));
    EXPECT_EQ(Column(byCategory, byCategory.TotalFld), (QStringList{"10", "0", "26"}));
    // The class condition is a code prefix, so "01" keeps 01 and its child 0102 and drops 02.
    byCategory.Condition().xWareClassIdFld->SetValue(QStringLiteral("01"));
    byCategory.Refresh();
    EXPECT_EQ(Column(byCategory, byCategory.WarecataCodeFld), (QStringList{"01", "0102"}));
}

// A line whose goods item has no category is grouped under id 0. No category row matches it, so
// the row gets a placeholder name ending in that id and comes last. The sales cross-tab uses its
// own placeholder, with nothing after the equals sign.
TEST_P(TradeAnalysis, AnObjectMissingFromTheListGetsARowOfItsOwn) {
    // One line for goods item 5, one unit at 7, which the category total shows as 7.
    InsertBuy({.id = 9, .date = {2013, 6, 1}, .lines = {{5, 1, 7}}}); // W5 has no category
    TBuySumWarecata byCategory;
    byCategory.Refresh();
    EXPECT_EQ(Column(byCategory, byCategory.WarecataNameFld).last(), QStringLiteral("没找到相应的类别Id=0"));
    EXPECT_EQ(Column(byCategory, byCategory.TotalFld).last(), QStringLiteral("7"));

    InsertSale({.id = 9, .date = {2013, 6, 1}, .lines = {{5, 1, 8}}});
    TSaleSumWarecata sales;
    sales.Refresh();
    EXPECT_EQ(Column(sales, sales.WarecataNameFld).last(), QStringLiteral("其他Id="));
}

// One purchase on each date: the month, quarter and weekday columns it lands in.
TEST_P(TradeAnalysis, CrossTabPutsADateInItsMonthQuarterAndWeekday) {
    struct Case {
        QDate date;
        QStringList columns;
    };
    const QList<Case> cases{
        {{2015, 1, 1}, {"Jan", "Spring", "Thursday"}},   {{2015, 3, 31}, {"Mar", "Spring", "Tuesday"}},
        {{2015, 4, 1}, {"Apr", "Summer", "Wednesday"}},  {{2015, 6, 28}, {"Jun", "Summer", "Sunday"}},
        {{2015, 9, 30}, {"Sep", "Autumn", "Wednesday"}}, {{2015, 10, 5}, {"Oct", "Winter", "Monday"}},
        {{2015, 12, 31}, {"Dec", "Winter", "Thursday"}}, {{2016, 2, 29}, {"Feb", "Spring", "Monday"}},
        {{2016, 8, 6}, {"Aug", "Autumn", "Saturday"}},
    };
    // Each case inserts a new purchase with ids 101, 102 and so on. Earlier ones stay in the table
    // but fall outside the one-day period set for the next case.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        InsertBuy({.id = ++id, .date = c.date, .lines = {{4, 1, 3}}});
        TBuySumWare tab;
        // Restricting to goods item 4 and the single day leaves one row holding only this purchase
        // of 3. Only its own month, quarter and weekday are non-null; for example, 5 October 2015
        // fills Oct, Winter and Monday.
        tab.Condition().xWareIdFld->SetValue(4);
        Period(tab.Condition(), c.date, c.date);
        tab.Refresh();
        ASSERT_EQ(tab.RecordCount(), 1);
        EXPECT_EQ(Filled(tab, 0), c.columns);
        EXPECT_EQ(tab.DataSet()->CellValue(0, tab.TotalFld->Index()).toDouble(), 3.0);
    }
}

// Each line is rounded to cents before it is added: three lines of 0.333 make 0.99, not 1.00,
// in every column, however the lines fall on days.
TEST_P(TradeAnalysis, CrossTabRoundsEachLineToCents) {
    // Two lines on Monday 5 January and one on Tuesday the 6th. Each 0.333 becomes 0.33 before
    // summing, so Monday shows 0.66 and Tuesday 0.33, while January, spring and the total each
    // show 0.99.
    InsertSale({.id = 21, .date = {2015, 1, 5}, .lines = {{4, 1, 0.333}, {4, 1, 0.333}}});
    InsertSale({.id = 22, .date = {2015, 1, 6}, .lines = {{4, 1, 0.333}}});
    TSaleSumWare tab;
    tab.Condition().xWareIdFld->SetValue(4);
    Period(tab.Condition(), {2015, 1, 1}, {2015, 1, 31});
    tab.Refresh();
    ASSERT_EQ(tab.RecordCount(), 1);
    auto cell = [&](const char* name) { return tab.DataSet()->CellValue(0, tab.FieldByName(name)->Index()).toDouble(); };
    EXPECT_DOUBLE_EQ(cell("JanFund"), 0.99);
    EXPECT_DOUBLE_EQ(cell("SprFund"), 0.99);
    EXPECT_DOUBLE_EQ(cell("MonFund"), 0.66);
    EXPECT_DOUBLE_EQ(cell("TueFund"), 0.33);
    EXPECT_DOUBLE_EQ(tab.DataSet()->CellValue(0, tab.TotalFld->Index()).toDouble(), 0.99);
}

// W1's purchase of 50 is dated Sunday 31 March 2013, the end day. Its return on Friday the 15th
// falls outside this first period, so only +50 remains.
TEST_P(TradeAnalysis, APeriodIncludesDocumentsOnItsLastDay) {
    TBuySumWare tab;
    Period(tab.Condition(), {2013, 3, 16}, {2013, 3, 31});
    tab.Refresh();
    tab.HideEmptyRows();
    EXPECT_EQ(Column(tab, tab.WareCodeFld), QStringList{"W1"});
    EXPECT_EQ(Column(tab, tab.TotalFld), QStringList{"50"});

    TBuyDaySums days;
    // Starting on the 15th takes in the return as well, and the day sums list it first by date, as
    // -50 before +50.
    Period(days.Condition(), {2013, 3, 15}, {2013, 3, 31});
    days.Open();
    EXPECT_EQ(Column(days, days.FundFld), (QStringList{"-50", "50"}));
}

// Customer 1 has 100 in March and -100 in April and so totals 0; the other customer's single sale
// gives 65.
TEST_P(TradeAnalysis, SalesCrossTabsByCustomerDistrictWarehouseSalesmanAndYear) {
    TSaleSumClient byCustomer;
    byCustomer.Refresh();
    EXPECT_EQ(Column(byCustomer, byCustomer.TotalFld), (QStringList{"0", "65"}));
    EXPECT_EQ(At(byCustomer, byCustomer.ClientIdFld, 1, byCustomer.FieldByName("MarFund")).toDouble(), 100.0);
    EXPECT_EQ(At(byCustomer, byCustomer.ClientIdFld, 1, byCustomer.FieldByName("AprFund")).toDouble(), -100.0);
    EXPECT_EQ(At(byCustomer, byCustomer.ClientIdFld, 1, byCustomer.FieldByName("SatFund")).toDouble(), 0.0);

    // A district condition is a code prefix: "01" takes 0102 and 0103, "0103" only its own.
    TSaleSumDistrict byDistrict;
    byDistrict.Condition().xDistCodeFld->SetValue(QStringLiteral("01"));
    byDistrict.Refresh();
    EXPECT_EQ(Column(byDistrict, byDistrict.DistCodeFld), (QStringList{"01", "0102", "0103"}));
    // The parent district 01 is listed with a null total, unlike 0102, whose sales net to 0; 0103
    // carries the 65.
    EXPECT_EQ(Column(byDistrict, byDistrict.TotalFld), (QStringList{"", "0", "65"}));
    byDistrict.Condition().xDistCodeFld->SetValue(QStringLiteral("0103"));
    byDistrict.Refresh();
    // The longer prefix keeps only its own district.
    EXPECT_EQ(Column(byDistrict, byDistrict.DistCodeFld), QStringList{"0103"});
    EXPECT_EQ(Column(byDistrict, byDistrict.TotalFld), QStringList{"65"});

    TSaleSumHouse byHouse;
    byHouse.Refresh();
    EXPECT_EQ(Column(byHouse, byHouse.TotalFld), (QStringList{"0", "65"}));
    TSaleSumSaleman bySalesman;
    bySalesman.Refresh();
    EXPECT_EQ(Column(bySalesman, bySalesman.TotalFld), (QStringList{"0", "65"}));
    TSaleSumYear byYear;
    byYear.Refresh();
    EXPECT_EQ(Column(byYear, byYear.YearFld), QStringList{"2013"});
    TSaleSumWare byGoods;
    byGoods.Refresh();
    // One unit sold for 65 gives goods item 2 an average price of 65.
    EXPECT_EQ(At(byGoods, byGoods.WareIdFld, 2, byGoods.PriceAvgFld).toDouble(), 65.0);
}

// Bill 1 earns 37.5 on 100 and shows a rate of 37; its return gives -37.5 on -100 and the same
// rate. Bill 3 lacks a cost on some line, so cost and profit stay empty. Bill 4 has a cost of 3
// but an amount of 0, so profit and rate stay empty.
TEST_P(TradeAnalysis, SaleSumsGiveProfitOnlyWhereEveryLineHasACostAndTheAmountIsNotZero) {
    TSaleBillSums bills;
    bills.Open();
    ASSERT_EQ(Column(bills, bills.IdFld), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(bills, bills.FundFld), (QStringList{"100", "-100", "65", "0"}));
    EXPECT_EQ(Column(bills, bills.Profit.CostFld), (QStringList{"62.5", "-62.5", "", "3"}));
    EXPECT_EQ(Column(bills, bills.Profit.ProfitFld), (QStringList{"37.5", "-37.5", "", ""}));
    EXPECT_EQ(Column(bills, bills.Profit.ProfitRateFld), (QStringList{"37", "37", "", ""}));
    EXPECT_EQ(Column(bills, bills.QtyFld), (QStringList{"2", "-2", "1", "1"}));

    TSaleMonthSums months;
    months.Open();
    // Months: 100 in March, -100 + 65 = -35 in April and bill 4's 0 in May. The rate appears only
    // for March, the month whose bills all have a profit.
    EXPECT_EQ(Column(months, months.MonthXFld), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(Column(months, months.FundFld), (QStringList{"100", "-35", "0"}));
    EXPECT_EQ(Column(months, months.Profit.ProfitRateFld), (QStringList{"37", "", ""}));

    TSaleDaySums days;
    Period(days.Condition(), {2013, 3, 31}, {2013, 4, 2});
    days.Open();
    EXPECT_EQ(Column(days, days.Profit.ProfitFld), (QStringList{"37.5", "-37.5"}));

    TBuyMonthSums buyMonths;
    buyMonths.Open();
    // Purchase months of 2013 come twice, March netting to 0 and then 26, followed by 10 in 2014.
    EXPECT_EQ(Column(buyMonths, buyMonths.YearXFld), (QStringList{"2013", "2013", "2014"}));
    EXPECT_EQ(Column(buyMonths, buyMonths.FundFld), (QStringList{"0", "26", "10"}));
    TBuyBillSums buyBills;
    // Supplier 2's bills of 26 and 10 add up to the 36 in the second row of the supplier
    // cross-tab.
    buyBills.Condition().xSupplierIdFld->SetValue(2);
    buyBills.Open();
    EXPECT_EQ(Column(buyBills, buyBills.FundFld), (QStringList{"26", "10"}));
}

TEST_P(TradeAnalysis, SettlementInTheDocumentCurrencyWithLaterPaymentsReceiptsAndDiscounts) {
    TBuyGathering buys;
    buys.Open();
    // Settlement works in the document currency, so the foreign purchase owes 4 where the
    // cross-tabs count its 26 in local currency.
    EXPECT_EQ(Column(buys, buys.ShldFundFld), (QStringList{"-50", "50", "4", "10"})); // by date
    EXPECT_EQ(At(buys, buys.IdFld, 1, buys.PaymentFundFld).toDouble(), 45.0);
    EXPECT_EQ(At(buys, buys.IdFld, 1, buys.DiscountFundFld).toDouble(), 5.0);
    // Purchase 1 owes 50, paid 45 and received a discount of 5, so 50 - 45 - 5 = 0 and
    // OnlyUnsettled drops it.
    EXPECT_EQ(At(buys, buys.IdFld, 1, buys.BalanceFundFld).toDouble(), 0.0);
    buys.OnlyUnsettled(true);
    EXPECT_EQ(Column(buys, buys.IdFld), (QStringList{"2", "3", "4"}));
    // The payment being edited does not count.
    buys.ExceptSettlement = 1;
    // Reopening with settlement 1 excluded removes its 45 and 5, so purchase 1 again owes the full
    // 50.
    buys.Open();
    EXPECT_EQ(At(buys, buys.IdFld, 1, buys.BalanceFundFld).toDouble(), 50.0);

    TSaleGathering sales;
    sales.Open();
    EXPECT_EQ(Column(sales, sales.BalanceFundFld), (QStringList{"0", "-100", "10", "0"}));
    // Sale 1 reaches its balance of 0 with XianJieFund 30 and receipts of 50 among its
    // settlements.
    EXPECT_EQ(At(sales, sales.IdFld, 1, sales.XianJieFundFld).toDouble(), 30.0);
    EXPECT_EQ(At(sales, sales.IdFld, 1, sales.ReceiptFundFld).toDouble(), 50.0);
    EXPECT_EQ(Column(sales, sales.QtytFld), (QStringList{"2", "-2", "1", "1"}));
    EXPECT_EQ(Column(sales, sales.FieldByName("BizhongName")), (QStringList{"人民币", "人民币", "美元", "人民币"}));
}

// The commission condition takes three states: true keeps sale 3, false keeps the others, and a
// null value keeps all four.
TEST_P(TradeAnalysis, SettlementSelectsSalesByCommissionAndGoods) {
    struct Case {
        QVariant onCommission;
        QStringList ids;
    };
    for (const Case& c : QList<Case>{{true, {"3"}}, {false, {"1", "2", "4"}}, {{}, {"1", "2", "3", "4"}}}) {
        TSaleGathering sales;
        sales.Condition().xSalemancutIfFld->SetValue(c.onCommission);
        sales.Open();
        EXPECT_EQ(Column(sales, sales.IdFld), c.ids) << c.onCommission.toString().toStdString();
    }
    TSaleGathering byGoods;
    byGoods.Condition().xWareIdFld->SetValue(1);
    byGoods.Open();
    EXPECT_EQ(Column(byGoods, byGoods.IdFld), (QStringList{"1", "2"}));
    // Clear drops the goods condition, so only the class prefix 02 applies on the second open.
    byGoods.Condition().xWareIdFld->Clear();
    byGoods.Condition().xWareClassIdFld->SetValue(QStringLiteral("02"));
    byGoods.Open();
    EXPECT_EQ(Column(byGoods, byGoods.IdFld), QStringList{"3"});
}

// Text conditions travel as values: quotes and '%' neither break nor widen the statement.
TEST_P(TradeAnalysis, TextConditionsWithQuotesAndPercentSigns) {
    // The quote and the percent sign are matched as literal text, and only purchase 4's note
    // contains them.
    TBuyDetails details;
    details.Condition().xNoteFld->SetValue(QStringLiteral("O'Brien 100%"));
    details.Open();
    EXPECT_EQ(Column(details, details.IdFld), QStringList{"4"});

    TBuySumSupplier tab;
    // A fragment from the middle of the note also matches, so the note condition is a contains
    // match; supplier 1's row stays with an empty total.
    tab.Condition().xNoteFld->SetValue(QStringLiteral("Brien 1"));
    tab.Refresh();
    EXPECT_EQ(Column(tab, tab.TotalFld), (QStringList{"", "10"}));
    // A name that reads like SQL matches no goods and empties both totals. The buy table still has
    // its four rows, which is checked at the end.
    tab.Condition().xWareNameFld->SetValue(QStringLiteral("'; drop table buy; --"));
    tab.Refresh();
    EXPECT_EQ(Column(tab, tab.TotalFld), (QStringList{"", ""}));

    TBuyGathering gathering;
    gathering.Condition().xNoteFld->SetValue(QStringLiteral("O'Brien"));
    gathering.Open();
    EXPECT_EQ(Column(gathering, gathering.IdFld), QStringList{"4"});
    TSaleBillSums bills;
    // W'% matches no goods code, so the percent sign does not act as a wildcard here.
    bills.Condition().xWareCodeFld->SetValue(QStringLiteral("W'%"));
    bills.Open();
    EXPECT_EQ(bills.RecordCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("buy")), 4);
}

TEST_P(TradeAnalysis, ColumnGroupsShowOnlyThePeriodChosen) {
    TSaleSumWare tab;
    // The second flag selects the quarter columns; the month and weekday groups turn invisible,
    // while the total stays visible.
    tab.ShowColumns(false, true, false);
    for (const TField* f : tab.MonthFlds + tab.WeekdayFlds) EXPECT_FALSE(f->Visible) << f->FieldName.toStdString();
    for (const TField* f : tab.QuarterFlds) EXPECT_TRUE(f->Visible);
    EXPECT_TRUE(tab.TotalFld->Visible);
}

// TEST_P tests run only once their parameterised suite is instantiated.
INSTANTIATE_DB_TEST(TradeAnalysis);
