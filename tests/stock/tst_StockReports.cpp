/*
 * Checks the period summaries TStockIoSums and TStockIoTypeSums and the ledger TStockBook against
 * each other. It also checks them against the stock list TStockSet of the days that bound a
 * period, under each cost method and around a carry-forward made by TStockCarrier. Helpers add
 * movements through the base fixture, fill a report's warehouse and date conditions before
 * Calculate, and read one goods row by WareId. In the summaries StockA and FundA open the period
 * and StockZ and FundZ close it. PingHeng is FundZ minus FundA plus receipts minus issues.
 */
#include "StockFixture.h"

#include "core/Format.h"
#include "stock/TCostCalc.h"
#include "stock/TStockBook.h"
#include "stock/TStockCarrier.h"
#include "stock/TStockIoSums.h"
#include "stock/TStockIoTypeSums.h"
#include "stock/TStockSet.h"

#include <gtest/gtest.h>

namespace {

// Most tests report on this May period.
const QDate Begin(2026, 5, 1), End(2026, 5, 31);

class StockReportsTest : public StockTest {
protected:
    // Every movement kind of warehouse 1 inside the period, one purchase before and one after.
    int MovedEverything(int method) {
        // The opening balance of 10 at 4 = 40 comes from the April purchase. The May lines give
        // purchases of 6 - 1 at 5, a transfer of 2 in at 4.5, a transfer of 3 out at 4, and count
        // changes of +2 and -1 at 5.
        const int ware = AddWare(method, "A1");
        Buy(QDate(2026, 4, 10), 1, ware, 10, 4);
        Buy(QDate(2026, 5, 2), 1, ware, 6, 5);
        // The trailing 2 marks the line as a return, which the summaries subtract from its kind.
        Buy(QDate(2026, 5, 3), 1, ware, 1, 5, 2); // return
        Sell(QDate(2026, 5, 4), 1, ware, 5, 9);
        Sell(QDate(2026, 5, 5), 1, ware, 1, 9, 2); // return
        // Move takes the issuing warehouse before the receiving one: this line brings 2 from
        // warehouse 2 into warehouse 1.
        Move(QDate(2026, 5, 6), 2, 1, ware, 2, 4.5);
        Move(QDate(2026, 5, 7), 1, 2, ware, 3, 4);
        Regulate(QDate(2026, 5, 8), 1, ware, 2, 5);
        Regulate(QDate(2026, 5, 9), 1, ware, -1, 5);
        // Dated after End, so no period total or closing balance may include it.
        Buy(QDate(2026, 6, 1), 1, ware, 100, 1);
        return ware;
    }
    // The conditions must be set before Calculate, which builds the rows from them.
    template <class Sums> void Period(Sums& sums, int house, const QDate& begin, const QDate& end) {
        sums.Where().HouseIdFld->SetAsInteger(house);
        sums.Where().BeginDateFld->SetValue(QDateTime(begin, {}));
        sums.Where().EndDateFld->SetValue(QDateTime(end, {}));
        sums.Calculate();
    }
    // The stock list of warehouse 1 on a day: WareId -> (quantity, amount).
    static QMap<int, QPair<double, double>> StockOn(const QDate& date) {
        TStockSet set;
        set.Where().HouseIdFld->SetAsInteger(1);
        set.Where().EndDateFld->SetValue(QDateTime(date, {}));
        set.Calculate();
        QMap<int, QPair<double, double>> rows;
        // Amounts are rounded to 2 places so they can be compared with exact equality against the
        // report amounts.
        for (set.DataSet()->First(); !set.DataSet()->Eof(); set.DataSet()->Next())
            rows[set.WareIdFld->AsInteger()] = {set.StockQtyFld->AsFloat(), RoundFloat(set.CostFundFld->AsFloat(), 2)};
        return rows;
    }
    static QVariant Value(TQyClientDataSet& set, int wareId, const char* field) {
        return set.DataSet()->Locate(QStringLiteral("WareId"), wareId) ? set.FieldByName(field)->Value() : QVariant("none");
    }
    // Quantities and amounts stay QVariants so a null cell can be told apart from zero.
    struct TLedgerRow {
        QString Brief;
        QVariant InQty, OutQty, CostFund, StockQty, StockFund;
        int TypeId;
    };
    static QList<TLedgerRow> Rows(TStockBook& book) {
        QList<TLedgerRow> rows;
        for (book.DataSet()->First(); !book.DataSet()->Eof(); book.DataSet()->Next())
            rows << TLedgerRow{book.BriefFld->AsString(), book.InQtyFld->Value(),    book.OutQtyFld->Value(),
                               book.CostFundFld->Value(), book.StockQtyFld->Value(), book.StockFundFld->Value(),
                               book.TypeIdFld->AsInteger()};
        return rows;
    }
};

TEST_P(StockReportsTest, SummaryNetsReturnsAndSplitsCountsIntoReceiptsAndIssues) {
    const int ware = MovedEverything(CostMethod::MovingAverage);
    // The same with no carry-forward, one just before the period (the movements come from the
    // lines read for the closing balance) and one inside it (they are summed apart).
    for (const QDate& carry : {QDate(), Begin.addDays(-1), QDate(2026, 5, 9)}) {
        SCOPED_TRACE(carry.toString(Qt::ISODate).toStdString());
        // The carry runs before the reports are built. Uncarry at the end of each pass restores
        // the data, so every date starts from the same movements.
        if (carry.isValid()) TStockCarrier().Carry(carry);
        TStockIoSums sums;
        Period(sums, 1, Begin, End);
        // Warehouse 1 has one goods item, so the summary has a single row.
        ASSERT_EQ(sums.RecordCount(), 1);
        // In: purchases 6 - 1, transfer in 2, count gain 2; out: sales 5 - 1, transfer out 3, count loss 1.
        EXPECT_EQ(Value(sums, ware, "StockA").toDouble(), 10);
        EXPECT_EQ(Value(sums, ware, "FundA").toDouble(), 40);
        EXPECT_EQ(Value(sums, ware, "InQty").toDouble(), 9);
        // Receipts: net purchases 5 × 5 = 25, transfer in 2 × 4.5 = 9, count gain 2 × 5 = 10.
        EXPECT_EQ(Value(sums, ware, "InFund").toDouble(), 25 + 9 + 10);
        EXPECT_EQ(Value(sums, ware, "OutQty").toDouble(), 8);
        // Issues: sales 36 = (5 - 1) × the price 9 given to Sell, transfer out 3 × 4 = 12, count
        // loss 1 × 5 = 5.
        EXPECT_EQ(Value(sums, ware, "OutFund").toDouble(), 36 + 12 + 5);
        EXPECT_EQ(Value(sums, ware, "StockZ").toDouble(), 11);
        // Moving average: 4.38 after the purchase, 4.40 after the transfer in, 4.50 after the gain.
        EXPECT_DOUBLE_EQ(Value(sums, ware, "FundZ").toDouble(), 49.5);
        // 49.5 - (40 + 44 - 53) = 49.5 - 31 = 18.5.
        EXPECT_DOUBLE_EQ(Value(sums, ware, "PingHeng").toDouble(), 49.5 - (40 + 44 - 53));
        // The cursor still stands on the goods row that Value located.
        EXPECT_EQ(sums.FundZFld->DisplayText(), "49.50") << "amounts show as money";

        TStockIoTypeSums types;
        Period(types, 1, Begin, End);
        // The per-kind split must add up to the totals above: 5 + 2 + 2 = 9 received and 4 + 3 + 1
        // = 8 issued.
        const QList<QPair<const char*, double>> expected{
            {"InQty", 5},       {"InFund", 25},         {"OutQty", 4},          {"OutFund", 36},
            {"MoveInQty", 2},   {"MoveInFund", 9},      {"MoveOutQty", 3},      {"MoveOutFund", 12},
            {"RegulatedInQty", 2}, {"RegulatedInFund", 10}, {"RegulatedOutQty", 1}, {"RegulatedOutFund", 5},
            {"StockA", 10},     {"StockZ", 11}};
        for (const auto& [field, value] : expected) EXPECT_EQ(Value(types, ware, field).toDouble(), value) << field;
        EXPECT_DOUBLE_EQ(Value(types, ware, "PingHeng").toDouble(), 49.5 - (40 + 25 - 36 + 9 - 12 + 10 - 5));
        if (carry.isValid()) TStockCarrier::Uncarry(carry);
    }
}

TEST_P(StockReportsTest, SummaryOfAnotherWarehouseSeesOnlyItsOwnSideOfTheTransfers) {
    const int ware = MovedEverything(CostMethod::FirstInFirstOut);
    TStockIoTypeSums types;
    Period(types, 2, Begin, End);
    // Warehouse 2 received the 3 sent on 5-7 and issued the 2 sent on 5-6. It had no purchases and
    // no stock before the period, so those cells exist but are null. It closes at 3 - 2 = 1.
    EXPECT_EQ(Value(types, ware, "MoveInQty").toDouble(), 3);
    EXPECT_EQ(Value(types, ware, "MoveOutQty").toDouble(), 2);
    EXPECT_TRUE(Value(types, ware, "InQty").isNull());
    EXPECT_TRUE(Value(types, ware, "StockA").isNull());
    EXPECT_EQ(Value(types, ware, "StockZ").toDouble(), 1);
}

TEST_P(StockReportsTest, ClosingAndOpeningBalancesAreTheStockListOfTheirDaysUnderEveryMethod) {
    QList<int> wares;
    for (int method : {CostMethod::MonthlyAverage, CostMethod::MovingAverage, CostMethod::FirstInFirstOut,
                       CostMethod::LastInFirstOut}) {
        const int ware = AddWare(method);
        wares << ware;
        Buy(QDate(2026, 4, 10), 1, ware, 10, 4);
        Buy(QDate(2026, 5, 12), 1, ware, 7, 4.7);
        Sell(QDate(2026, 5, 14), 1, ware, 12, 9);
        Buy(QDate(2026, 5, 20), 1, ware, 3, 5.3);
        Sell(QDate(2026, 5, 25), 1, ware, 2, 9);
    }
    // Periods that begin and end in the middle of months (the monthly average differs there), on
    // the first of a month, on a day with movements and after the last movement.
    const QList<QPair<QDate, QDate>> periods{{QDate(2026, 5, 13), QDate(2026, 5, 21)},
                                             {QDate(2026, 5, 1), QDate(2026, 5, 31)},
                                             {QDate(2026, 5, 12), QDate(2026, 5, 25)},
                                             {QDate(2026, 5, 15), QDate(2026, 6, 30)},
                                             {QDate(2026, 6, 1), QDate(2026, 6, 30)}};
    for (const auto& [begin, end] : periods) {
        // The opening is the stock list of the day before the period, and the closing is that of
        // its last day. A goods item missing from both reads as 0 on each side.
        const auto opening = StockOn(begin.addDays(-1)), closing = StockOn(end);
        TStockIoSums sums;
        Period(sums, 1, begin, end);
        TStockIoTypeSums types;
        Period(types, 1, begin, end);
        for (int ware : wares) {
            // Both reports share the TQyClientDataSet base, so the same Value lookup checks each.
            for (TQyClientDataSet* set :
                 {static_cast<TQyClientDataSet*>(&sums), static_cast<TQyClientDataSet*>(&types)}) {
                const std::string what = begin.toString(Qt::ISODate).toStdString() + " ware " + std::to_string(ware);
                EXPECT_EQ(Value(*set, ware, "StockA").toDouble(), opening.value(ware).first) << what;
                EXPECT_EQ(Value(*set, ware, "FundA").toDouble(), opening.value(ware).second) << what;
                EXPECT_EQ(Value(*set, ware, "StockZ").toDouble(), closing.value(ware).first) << what;
                EXPECT_EQ(Value(*set, ware, "FundZ").toDouble(), closing.value(ware).second) << what;
            }
        }
    }
}

TEST_P(StockReportsTest, HidingRowsWithoutMovementKeepsGoodsThatOnlyHadABalance) {
    const int moved = MovedEverything(CostMethod::MovingAverage);
    const int idle = AddWare(CostMethod::MovingAverage);
    Buy(QDate(2026, 4, 1), 1, idle, 4, 1);
    const int never = AddWare(CostMethod::MovingAverage);
    TStockIoSums sums;
    Period(sums, 1, Begin, End);
    ASSERT_EQ(sums.RecordCount(), 3);
    // Goods that never moved still get a row, with every balance and movement cell null.
    for (const char* field : {"StockA", "InQty", "OutQty", "StockZ", "FundZ", "PingHeng"})
        EXPECT_TRUE(Value(sums, never, field).isNull()) << field;
    EXPECT_EQ(Value(sums, idle, "StockZ").toDouble(), 4);
    // Hiding leaves only the goods moved inside the period, so the idle item with its April
    // balance drops out as well. Turning it off brings all three rows back.
    sums.HideRowsWithoutMovement(true);
    ASSERT_EQ(sums.RecordCount(), 1);
    EXPECT_EQ(sums.WareIdFld->AsInteger(), moved);
    sums.HideRowsWithoutMovement(false);
    EXPECT_EQ(sums.RecordCount(), 3);

    TStockIoTypeSums types;
    Period(types, 1, Begin, End);
    types.HideRowsWithoutMovement(true);
    EXPECT_EQ(types.RecordCount(), 1);
}

TEST_P(StockReportsTest, SummaryFollowsTheGoodsFilters) {
    MovedEverything(CostMethod::MovingAverage);
    AddWare(CostMethod::MovingAverage, "B7");
    TStockIoSums sums;
    // The code condition is set before Period, whose Calculate applies it. "B" matches B7 but not
    // A1.
    sums.Where().WareCodeFld->SetAsString(QStringLiteral("B"));
    Period(sums, 1, Begin, End);
    ASSERT_EQ(sums.RecordCount(), 1);
    EXPECT_EQ(sums.WareCodeFld->AsString(), QStringLiteral("B7"));
}


TEST_P(StockReportsTest, LedgerCarriesTheRunningBalanceAndCostUnderEachMethod) {
    // Bought 10 at 4 before the period, 10 at 6 and a sale of 12 inside it.
    struct TLedgerCase {
        int method;
        double openingFund, saleCost, closingFund;
    };
    // Under the monthly average, (40 + 60) / 20 = 5 holds for all of April, giving 50 opening, 60
    // cost and 40 left. The moving average sells 12 at 5. FIFO sells 10 × 4 + 2 × 6 = 52 and keeps
    // 8 × 6 = 48. LIFO sells 10 × 6 + 2 × 4 = 68 and keeps 8 × 4 = 32.
    const QList<TLedgerCase> cases{
        {CostMethod::MonthlyAverage, 50, 60, 40}, // April's average 5 holds for the whole month
        {CostMethod::MovingAverage, 40, 60, 40},
        {CostMethod::FirstInFirstOut, 40, 52, 48},
        {CostMethod::LastInFirstOut, 40, 68, 32},
    };
    for (const TLedgerCase& c : cases) {
        const int ware = AddWare(c.method);
        Buy(QDate(2026, 4, 1), 1, ware, 10, 4);
        Buy(QDate(2026, 4, 2), 1, ware, 10, 6);
        const int saleLine = Sell(QDate(2026, 4, 3), 1, ware, 12, 9);
        Buy(QDate(2026, 5, 3), 1, ware, 1, 1); // after the period
        TStockBook book;
        // Calculate takes the end date before the begin date. The ledger covers 4-2 to 4-30, so
        // the 4-1 purchase forms the opening line and the May purchase is left out.
        book.Calculate(1, ware, QDate(2026, 4, 30), QDate(2026, 4, 2));
        const auto rows = Rows(book);
        ASSERT_EQ(rows.size(), 3) << c.method;
        EXPECT_EQ(rows[0].Brief, QStringLiteral("期初结存"));
        // Row kinds: the opening line has OpeningLineType, the purchase 0 and the sale 1.
        EXPECT_EQ(rows[0].TypeId, OpeningLineType);
        EXPECT_TRUE(rows[0].InQty.isNull());
        EXPECT_EQ(rows[0].StockQty.toDouble(), 10);
        EXPECT_DOUBLE_EQ(rows[0].StockFund.toDouble(), c.openingFund) << c.method;
        EXPECT_EQ(rows[1].Brief, QStringLiteral("采购进货"));
        EXPECT_EQ(rows[1].InQty.toDouble(), 10);
        EXPECT_EQ(rows[1].TypeId, 0);
        EXPECT_EQ(rows[2].OutQty.toDouble(), 12);
        EXPECT_EQ(rows[2].TypeId, 1);
        EXPECT_DOUBLE_EQ(rows[2].CostFund.toDouble(), c.saleCost) << c.method;
        EXPECT_EQ(rows[2].StockQty.toDouble(), 8);
        EXPECT_DOUBLE_EQ(rows[2].StockFund.toDouble(), c.closingFund) << c.method;
        book.DataSet()->Last();
        // The last row carries the sale line id that Sell returned, tying the ledger row to its
        // document line.
        EXPECT_EQ(book.dlIdFld->AsInteger(), saleLine);
        EXPECT_FALSE(book.BillCodeFld->AsString().isEmpty());
    }
}

TEST_P(StockReportsTest, LedgerAfterEveryMovementIsOneOpeningLine) {
    const int ware = AddWare(CostMethod::FirstInFirstOut);
    Buy(QDate(2026, 4, 1), 1, ware, 10, 4);
    Sell(QDate(2026, 4, 3), 1, ware, 4, 9);
    TStockBook book;
    book.Calculate(1, ware, QDate(2026, 7, 31), QDate(2026, 7, 1));
    const auto rows = Rows(book);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Brief, QStringLiteral("期初结存"));
    EXPECT_EQ(rows[0].StockQty.toDouble(), 6);
    // FIFO leaves 6 of the first layer at 4, which is 24.
    EXPECT_DOUBLE_EQ(rows[0].StockFund.toDouble(), 24);
    // A period before the first movement has no opening line, nor any row.
    book.Calculate(1, ware, QDate(2026, 3, 31), QDate(2026, 3, 1));
    // Calculate on the same book replaces its rows.
    EXPECT_EQ(book.RecordCount(), 0);
}

TEST_P(StockReportsTest, PeriodBeforeTheLastCarryForwardShowsItsRealMovements) {
    const int ware = AddWare(CostMethod::FirstInFirstOut);
    Buy(QDate(2026, 4, 1), 1, ware, 10, 4);
    Sell(QDate(2026, 5, 10), 1, ware, 3, 9);
    TStockCarrier().Carry(QDate(2026, 5, 31));
    Buy(QDate(2026, 6, 5), 1, ware, 5, 6);

    TStockBook book;
    // This ledger runs across the 5-31 carry. It shows the opening of 10 × 4 from April, then the
    // sale of 3 at FIFO cost 3 × 4 = 12. Last comes the June purchase of 5 × 6 = 30 on top of the
    // 7 × 4 = 28 left.
    book.Calculate(1, ware, QDate(2026, 6, 30), QDate(2026, 5, 1));
    auto rows = Rows(book);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Brief, QStringLiteral("期初结存"));
    EXPECT_EQ(rows[0].StockQty.toDouble(), 10);
    EXPECT_EQ(rows[1].OutQty.toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[1].CostFund.toDouble(), 12);
    EXPECT_EQ(rows[2].InQty.toDouble(), 5);
    EXPECT_DOUBLE_EQ(rows[2].StockFund.toDouble(), 28 + 30);

    // After the carry-forward the ledger starts from it: its layer is the opening line.
    book.Calculate(1, ware, QDate(2026, 6, 30), QDate(2026, 6, 1));
    rows = Rows(book);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Brief, QStringLiteral("期初结存"));
    EXPECT_EQ(rows[0].StockQty.toDouble(), 7);
    EXPECT_DOUBLE_EQ(rows[0].StockFund.toDouble(), 28);

    // The summary over the carry date: opening from before it, closing after it.
    TStockIoSums sums;
    Period(sums, 1, QDate(2026, 5, 1), QDate(2026, 6, 30));
    EXPECT_EQ(Value(sums, ware, "StockA").toDouble(), 10);
    EXPECT_EQ(Value(sums, ware, "OutQty").toDouble(), 3);
    EXPECT_EQ(Value(sums, ware, "InQty").toDouble(), 5);
    // 10 - 3 + 5 = 12, and 28 + 30 = 58.
    EXPECT_EQ(Value(sums, ware, "StockZ").toDouble(), 12);
    EXPECT_DOUBLE_EQ(Value(sums, ware, "FundZ").toDouble(), 58);
    // And the stock list on a day before the carry-forward reads the history as well.
    EXPECT_EQ(StockOn(QDate(2026, 5, 9)).value(ware), qMakePair(10.0, 40.0));
}

TEST_P(StockReportsTest, LedgerShowsACountsLossAsAnIssueAndAgreesWithTheSummary) {
    const int ware = AddWare(CostMethod::MovingAverage);
    Buy(QDate(2026, 4, 10), 1, ware, 10, 4);
    Buy(QDate(2026, 5, 2), 1, ware, 6, 5);
    Sell(QDate(2026, 5, 4), 1, ware, 5, 9);
    Move(QDate(2026, 5, 7), 1, 2, ware, 3, 4);
    Regulate(QDate(2026, 5, 8), 1, ware, 2, 5);
    // The loss is priced at 31.45 rather than at the moving average, and both ledger and summary
    // must carry that amount.
    Regulate(QDate(2026, 5, 9), 1, ware, -1, 31.45);

    TStockBook book;
    book.Calculate(1, ware, End, Begin);
    // The receipts and issues summed over the ledger rows must equal the summary's totals.
    double inQty = 0, inFund = 0, outQty = 0, outFund = 0;
    for (book.DataSet()->First(); !book.DataSet()->Eof(); book.DataSet()->Next()) {
        inQty += book.InQtyFld->AsFloat();
        inFund += book.InFundFld->AsFloat();
        outQty += book.OutQtyFld->AsFloat();
        outFund += book.OutFundFld->AsFloat();
    }
    book.DataSet()->Last();
    // The count loss appears as an issue row of kind 5, and its receipt amount stays null.
    EXPECT_EQ(book.TypeIdFld->AsInteger(), 5);
    EXPECT_EQ(book.OutQtyFld->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(book.OutFundFld->AsFloat(), 31.45);
    EXPECT_TRUE(book.InFundFld->IsNull());

    TStockIoSums sums;
    Period(sums, 1, Begin, End);
    EXPECT_DOUBLE_EQ(inQty, Value(sums, ware, "InQty").toDouble());
    EXPECT_DOUBLE_EQ(inFund, Value(sums, ware, "InFund").toDouble());
    EXPECT_DOUBLE_EQ(outQty, Value(sums, ware, "OutQty").toDouble());
    EXPECT_DOUBLE_EQ(outFund, Value(sums, ware, "OutFund").toDouble());
    // 5 × 9 for the sale, 3 × 4 for the transfer out, 1 × 31.45 for the loss.
    EXPECT_DOUBLE_EQ(outFund, 45 + 12 + 31.45);
}

INSTANTIATE_DB_TEST(StockReportsTest);

} // namespace
