// The purchase header list with its conditions, and the line set of the bill grid.

#include "DocumentKinds.h"
#include "TradeFixture.h"

#include "trade/TBuySet.h"
#include "trade/TBuydlSet.h"

namespace {

// Returns the Code column of each record in the set's order.
QStringList Codes(TBuySet& set) {
    QStringList codes;
    for (int r = 0; r < set.RecordCount(); ++r) codes << set.DataSet()->CellValue(r, set.CodeFld->Index()).toString();
    return codes;
}

} // namespace

using BuyLists = TradeTest;

TEST_P(BuyLists, ConditionsSelectTheMatchingHeadersAndQuotesStayText) {
    QString message;
    QList<RBuy> bills;
    for (int i = 0; i < 3; ++i) {
        // Bill i has i + 1 lines, is dated September 1 + i and is in warehouse 2 only for i = 2.
        RBuy bill = MakeBill<BuyKind>(i + 1); // goods 1; 1, 2; 1, 2, 3
        bill.BizDate = QDateTime(QDate(2013, 9, 1 + i), QTime(0, 0));
        bill.HouseId = i == 2 ? 2 : 1;
        bill.Note = i == 1 ? QStringLiteral("O'Brien's order") : QStringLiteral("plain");
        // One known amount for all three bills gives the capitals check below a fixed figure.
        bill.ShldFund1 = 1234.56;
        ASSERT_TRUE(TBuyBill::Save(bill, message));
        bills << bill;
    }
    const QStringList all{bills[0].Code, bills[1].Code, bills[2].Code};

    struct Case {
        const char* name;
        std::function<void(TBuyCondition&)> set;
        QStringList expected;
    };
    const QList<Case> cases{
        {"none", [](TBuyCondition&) {}, all},
        {"date range, end day included",
         [](TBuyCondition& c) {
             c.xBeginDateFld->SetValue(QDateTime(QDate(2013, 9, 2), QTime(0, 0)));
             // An end of September 3 at midnight still takes the bill dated that day.
             c.xEndDateFld->SetValue(QDateTime(QDate(2013, 9, 3), QTime(0, 0)));
         },
         {bills[1].Code, bills[2].Code}},
        {"warehouse", [](TBuyCondition& c) { c.xHouseIdFld->SetValue(2); }, {bills[2].Code}},
        {"quote in the note", [](TBuyCondition& c) { c.xNoteFld->SetValue(QStringLiteral("O'Brien")); }, {bills[1].Code}},
        {"quote that would end the statement",
         [](TBuyCondition& c) { c.xBillCodeFld->SetValue(QStringLiteral("' or 1=1 --")); }, {}},
        {"goods code", [](TBuyCondition& c) { c.xWareCodeFld->SetValue(QStringLiteral("W3")); }, {bills[2].Code}},
        {"goods name", [](TBuyCondition& c) { c.xWareNameFld->SetValue(QStringLiteral("货品2")); },
         {bills[1].Code, bills[2].Code}},
        {"bill id", [&](TBuyCondition& c) { c.xBillIdFld->SetValue(bills[0].Id); }, {bills[0].Code}},
        {"zero integers count as unset", [](TBuyCondition& c) { c.xSupplierIdFld->SetValue(0); }, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set per case keeps one case's conditions out of the next.
        TBuySet set;
        c.set(set.Condition());
        set.Open();
        EXPECT_EQ(Codes(set), c.expected);
    }

    TBuySet set;
    set.Open();
    // An open without a bill id leaves the capitals empty.
    EXPECT_TRUE(set.ShldFundCnFld->AsString().isEmpty()); // the capitals are for a printed bill
    set.Condition().xBillIdFld->SetValue(set.IdFld->AsInteger());
    set.Open();
    // All bills share 1234.56, so whichever row was current gives these capitals.
    EXPECT_EQ(set.ShldFundCnFld->AsString(), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"));
    EXPECT_EQ(set.FieldByName(QStringLiteral("SupplierName"))->AsString(), QStringLiteral("供应商甲"));
}

INSTANTIATE_DB_TEST(BuyLists);

// No database is needed: the set is filled from records in memory.
TEST(BuydlSet, AsDatasReadsBackTheAssignedLinesAndKeepsTheCursor) {
    RBuy bill = MakeBill<BuyKind>(3);
    bill.Details[1].Price = std::nullopt;
    bill.Details[2].WareName = QStringLiteral("货品");
    TBuydlSet set;
    set.SetAsDatas(bill.Details);
    EXPECT_EQ(set.RecordCount(), 3);
    // SetAsDatas leaves the cursor on the first row.
    EXPECT_EQ(set.DataSet()->RecNo(), 0);
    EXPECT_EQ(set.FundFld->DisplayLabel, QStringLiteral("本币金额"));

    set.DataSet()->SetRecNo(2);
    set.DataSet()->Edit();
    set.QtyFld->SetValue(8.0); // pending edit: posted by AsDatas
    // The pending edit on row 2 is posted, and the cursor is back on row 2 afterwards.
    const RBuydls lines = set.AsDatas();
    EXPECT_EQ(set.DataSet()->RecNo(), 2);
    ASSERT_EQ(lines.size(), 3);
    // A price left empty comes back as an empty optional, not as 0.
    EXPECT_FALSE(lines[1].Price.has_value());
    EXPECT_EQ(lines[2].WareName, QStringLiteral("货品"));
    EXPECT_DOUBLE_EQ(*lines[2].Qty, 8.0);
    EXPECT_EQ(lines[0].WareId, 1);
}
