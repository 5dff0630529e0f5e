// The receipt, payment and other receivable and payable lists: their period takes the last
// day whole, one document by Id carries its amount in capitals, the finders walk the list.
// The settlement lines being edited go to the records and back unchanged.

#include "FinanceFixture.h"

#include "finance/TBillFinder.h"
#include "finance/TSettlementBill.h"
#include "finance/TSettlementdlSet.h"
#include "finance/TTrailSet.h"

namespace {

class FinanceLists : public FinanceTest {};
INSTANTIATE_DB_TEST(FinanceLists);

// Every date in the cases below is an offset from this one day, so the period bounds select whole
// days around it.
const QDate Day(2026, 3, 10);

// A settlement with an advance, other money and one settled document with a discount:
// 100 + 20.1 + 30.2 received, 5 allowed.
int SaveSettlement(TSide side, const QDate& day) {
    RSettlement bill = FinanceTest::Settlement(day);
    bill.Prefund1 = 20.1;
    bill.OtherFund1 = 30.2;
    // Each call trades a new document of 200 on the same day, so each settlement settles its own
    // document and leaves 200 - 100 - 5 = 95 open on it.
    bill.Details << FinanceTest::Line(FinanceTest::Trade(side, day, 200), 100, 5);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; on a refused save the Id stays 0, so callers' Id comparisons fail instead.
    EXPECT_EQ(FinanceTest::Save(side, bill), QString());
    return bill.Id;
}

// Ids are read row by row in the set's order, so comparing against a list also checks the order of
// the rows.
template <class Set> QList<int> Ids(Set& set) {
    QList<int> ids;
    for (int r = 0; r < set.RecordCount(); ++r) ids << set.DataSet()->CellValue(r, set.IdFld->Index()).toInt();
    return ids;
}

// Reset drops the previous conditions, and an invalid date leaves that bound open. Both bounds are
// given at midnight, so the list itself must stretch the last bound over its whole day.
template <class Set> void SetPeriod(Set& set, const QDate& first, const QDate& last) {
    set.Where().Reset();
    if (first.isValid()) set.Where().BizDate1Fld->SetValue(first.startOfDay());
    if (last.isValid()) set.Where().BizDate2Fld->SetValue(last.startOfDay());
}

template <class Set> void CheckSettlementList(TSide side) {
    // Three settlements on consecutive days; every expected list below is in date order.
    const int before = SaveSettlement(side, Day.addDays(-1)), on = SaveSettlement(side, Day),
              after = SaveSettlement(side, Day.addDays(1));
    Set set;
    struct Case {
        QDate first, last;
        QList<int> ids;
    };
    const Case cases[] = {
        {Day, Day, {on}},               // the last day counts whole
        {{}, Day, {before, on}},        // no first day
        {Day, {}, {on, after}},         // no last day
        {{}, {}, {before, on, after}},  // no condition at all
        {Day.addDays(2), {}, {}},
    };
    for (const Case& c : cases) {
        SetPeriod(set, c.first, c.last);
        // Query returns the number of rows it found, which must match the expected Ids.
        EXPECT_EQ(set.Query(), c.ids.size());
        EXPECT_EQ(Ids(set), c.ids) << c.first.toString().toStdString() << " " << c.last.toString().toStdString();
    }

    // Reset clears the period, so the Id alone selects the document.
    set.Where().Reset();
    set.Where().BillIdFld->SetValue(on);
    ASSERT_EQ(set.Query(), 1);
    // The total is 100 + 20.1 + 30.2 = 150.3; the 5 of discount is not part of it.
    // EXPECT_DOUBLE_EQ allows for the rounding of the sum.
    EXPECT_DOUBLE_EQ(set.TotalFundCalcFld->AsFloat(), 150.3);
    EXPECT_EQ(set.SettledFundFld->AsFloat(), 100);
    EXPECT_EQ(set.DisFundFld->AsFloat(), 5);
    EXPECT_EQ(set.TotalFundCnCalcFld->AsString(), QStringLiteral("壹佰伍拾元叁角"));
    EXPECT_EQ(set.PartnerIdFld->AsInteger(), FinanceTest::Partner);
    EXPECT_FALSE(set.FieldByName(side == TSide::Receivable ? QStringLiteral("ClientName")
                                                           : QStringLiteral("SupplierName"))
                     ->AsString()
                     .isEmpty());
    EXPECT_FALSE(set.FieldByName(QStringLiteral("BankName"))->AsString().isEmpty());
}

TEST_P(FinanceLists, SettlementListsTakeTheLastDayWholeAndSumOneDocument) {
    FOR_EACH_SIDE {
        if (side == TSide::Receivable)
            CheckSettlementList<TReceiptSet>(side);
        else
            CheckSettlementList<TPaymentSet>(side);
    }
}

template <class Finder> void CheckShouldFinder(TSide side) {
    // Four documents over three days; only first and second fall on Day, and first carries sign
    // -1.
    const int before = FinanceTest::Should(side, Day.addDays(-1), 10);
    const int first = FinanceTest::Should(side, Day, 12.5, -1), second = FinanceTest::Should(side, Day, 7);
    FinanceTest::Should(side, Day.addDays(1), 10);

    Finder finder;
    int id = -1;
    // A period with no documents: Current and Next both return false and set id to 0 from its
    // starting -1.
    finder.Find(Day.addDays(5), Day.addDays(6));
    EXPECT_FALSE(finder.Current(id));
    EXPECT_FALSE(finder.Next(id));
    EXPECT_EQ(id, 0);

    finder.Find(Day, Day);
    ASSERT_EQ(finder.RecordCount(), 2);
    ASSERT_TRUE(finder.Current(id));
    EXPECT_EQ(id, first);
    EXPECT_TRUE(finder.Next(id));
    EXPECT_EQ(id, second);
    // Next on the last row still returns true and keeps the last Id.
    EXPECT_TRUE(finder.Next(id)); // stays on the last
    EXPECT_EQ(id, second);
    EXPECT_TRUE(finder.Prior(id));
    EXPECT_EQ(id, first);
    // The fields follow the current row, which Prior moved back to first: sign -1 and fund 12.5.
    EXPECT_EQ(finder.SignFld->AsInteger(), -1);
    EXPECT_EQ(finder.FundFld->AsFloat(), 12.5);
    EXPECT_EQ(finder.FieldByName(QStringLiteral("ItemName"))->AsString(),
              side == TSide::Receivable ? QStringLiteral("押金") : QStringLiteral("运费"));
    EXPECT_TRUE(finder.FundCnCalcFld->AsString().isEmpty()); // capitals only for one document

    // Querying by Id alone gives one document, the only case where the capitals are filled in,
    // here for 10.
    finder.Where().Reset();
    finder.Where().BillIdFld->SetValue(before);
    ASSERT_EQ(finder.Query(), 1);
    EXPECT_EQ(finder.FundCnCalcFld->AsString(), QStringLiteral("壹拾元整"));
}

TEST_P(FinanceLists, OtherReceivableAndPayableFindersWalkOneDay) {
    FOR_EACH_SIDE {
        if (side == TSide::Receivable)
            CheckShouldFinder<TShldinFinder>(side);
        else
            CheckShouldFinder<TShldoutFinder>(side);
    }
}

TEST_P(FinanceLists, PaymentFinderWalksThePaymentsOfAPeriod) {
    const int first = SaveSettlement(TSide::Payable, Day), second = SaveSettlement(TSide::Payable, Day.addDays(1));
    // A receipt on the same day must not show among the payments; the period covers both of its
    // days.
    SaveSettlement(TSide::Receivable, Day);
    TPaymentFinder finder;
    finder.Find(Day, Day.addDays(1));
    int id = 0;
    ASSERT_TRUE(finder.Current(id));
    EXPECT_EQ(id, first);
    EXPECT_TRUE(finder.Next(id));
    EXPECT_EQ(id, second);
}

template <class Bill, class LineSet> void CheckLinesRoundTrip(TSide side) {
    const int id = SaveSettlement(side, Day);
    RSettlement bill;
    bill.Id = id;
    ASSERT_TRUE(Bill::Load(bill));
    ASSERT_EQ(bill.Details.size(), 1);

    LineSet lines;
    // The lines pass through the set; ShldFund shows the settled document's amount of 200.
    lines.SetAsDatas(bill.Details);
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.ShldFundFld->AsFloat(), 200);
    EXPECT_FALSE(lines.DocumentCodeFld->AsString().isEmpty());
    EXPECT_EQ(lines.SettledFld->FieldName, SideOf(side).LineSettled);

    // A value still being edited counts; a new row keeps dlId 0 for the save to number it.
    lines.DataSet()->Edit();
    lines.SettledFld->SetValue(80.5);
    RSettlementdls read = lines.AsDatas();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].dlSettledFund, 80.5);
    EXPECT_EQ(read[0].dlId, bill.Details[0].dlId);
    EXPECT_EQ(read[0].DocumentId, bill.Details[0].DocumentId);
    EXPECT_EQ(read[0].ShldFund, bill.Details[0].ShldFund);
    EXPECT_EQ(read[0].DocumentDate, bill.Details[0].DocumentDate);

    // The new line has dlId 0; it goes through the set again so the save numbers it.
    read << FinanceTest::Line(FinanceTest::Trade(side, Day, 50), 50);
    lines.SetAsDatas(read);
    bill.Details = lines.AsDatas();
    ASSERT_EQ(FinanceTest::Save(side, bill), QString());
    RSettlement loaded;
    loaded.Id = id;
    ASSERT_TRUE(Bill::Load(loaded));
    ASSERT_EQ(loaded.Details.size(), 2);
    EXPECT_EQ(loaded.Details[0].dlSettledFund, 80.5);
    EXPECT_GT(loaded.Details[1].dlId, 0);
    // 80.5 on the changed line plus 50 on the new one.
    EXPECT_EQ(loaded.SettledFund, 130.5);
}

TEST_P(FinanceLists, SettlementLinesGoToTheRecordsAndBack) {
    FOR_EACH_SIDE {
        if (side == TSide::Receivable)
            CheckLinesRoundTrip<TReceiptBill, TReceiptdlSet>(side);
        else
            CheckLinesRoundTrip<TPaymentBill, TPaymentdlSet>(side);
    }
}

template <class Set> void CheckTrailGrid(TSide side) {
    // A document of 100 with 30 paid on the spot, then a settlement the next day with sign -1
    // settling 5 with 1 discount.
    const int paid = FinanceTest::Trade(side, Day, 100, 30);
    RSettlement refund = FinanceTest::Settlement(Day.addDays(1), FinanceTest::Partner, -1);
    refund.Details << FinanceTest::Line(paid, 5, 1);
    ASSERT_EQ(FinanceTest::Save(side, refund), QString());

    Set set;
    // Two rows: the on-the-spot payment, then the settlement shown as -5 and -1.
    ASSERT_EQ(set.Query(paid), 2);
    // The trail query gives the bill type that the grid's first row must match.
    const QList<TTrailRow> rows = TSettlementTrail(side).Query(paid);
    const QString money = side == TSide::Receivable ? QStringLiteral("收款") : QStringLiteral("付款");
    // The captions take the side's word for the money: receipts on one side, payments on the
    // other.
    EXPECT_EQ(set.RecfundFld->DisplayLabel, money + QStringLiteral("金额"));
    EXPECT_EQ(set.DataSet()->Fields()[0]->DisplayLabel, money + QStringLiteral("日期"));
    EXPECT_EQ(set.RecfundFld->AsFloat(), 30); // on the spot first
    EXPECT_EQ(set.BillTypeFld->AsInteger(), rows[0].BillType);
    set.DataSet()->Next();
    EXPECT_EQ(set.RecfundFld->AsFloat(), -5);
    EXPECT_EQ(set.DisfundFld->AsFloat(), -1);
    EXPECT_EQ(set.BillIdFld->AsInteger(), refund.Id);
}

TEST_P(FinanceLists, SettlementTrailGridShowsTheTrailUnderItsSidesCaptions) {
    FOR_EACH_SIDE {
        if (side == TSide::Receivable)
            CheckTrailGrid<TRecetailSet>(side);
        else
            CheckTrailGrid<TPaycordSet>(side);
    }
}

} // namespace
