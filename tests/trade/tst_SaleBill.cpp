// What sale documents add to the pattern: the line cost and the customer list.

#include "DocumentKinds.h"
#include "TradeFixture.h"

#include "trade/TSaleSet.h"
#include "trade/TSaledlSet.h"

using SaleBill = TradeTest;

// Both saved lines start without a cost. WriteCost sets one line's cost by its dlId and returns
// false when no line has that dlId.
TEST_P(SaleBill, SavingLeavesTheCostEmptyAndWriteCostFillsIt) {
    RSale bill = SavedBill<SaleKind>(2);
    EXPECT_TRUE(bill.Code.startsWith(QStringLiteral("XS")));
    // No cost is NULL or 0 (a save that clears later costs turns NULL into 0).
    EXPECT_EQ(Count(QStringLiteral("saledl"), QStringLiteral("Cost is null or Cost=0")), 2);
    EXPECT_TRUE(TSaleBill::WriteCost(bill.Details[0].dlId, 12.5));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Cost from saledl where dlId=%1").arg(bill.Details[0].dlId)).toDouble(), 12.5);
    EXPECT_FALSE(TSaleBill::WriteCost(999, 1));
}

// All four lines get cost 7. Each change is applied to the line with the same index, so the bill
// is asked for four lines. A line keeps its cost only if neither its goods nor its quantity
// changed.
TEST_P(SaleBill, ALineWhoseGoodsOrQuantityChangedLosesItsCost) {
    RSale bill = SavedBill<SaleKind>(4);
    for (const RSaledl& line : bill.Details) ASSERT_TRUE(TSaleBill::WriteCost(line.dlId, 7));
    struct Change {
        const char* name;
        std::function<void(RSaledl&)> apply;
        bool keepsCost;
    };
    const QList<Change> changes{
        {"price and note only",
         [](RSaledl& l) {
             l.Price1 = 99;
             l.dlNote = QStringLiteral("改价");
         },
         true},
        {"quantity", [](RSaledl& l) { l.Qty = *l.Qty + 1; }, false},
        // To the goods item of the quantity change: the goods of the lines left alone see no
        // change of their stock, so their costs stay.
        {"goods item", [](RSaledl& l) { l.WareId = 2; }, false},
        {"nothing", [](RSaledl&) {}, true},
    };
    for (int i = 0; i < changes.size(); ++i) changes[i].apply(bill.Details[i]);
    QString message;
    ASSERT_TRUE(TSaleBill::Save(bill, message));
    for (int i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].name);
        const QVariant cost = Scalar(QStringLiteral("select Cost from saledl where dlId=%1").arg(bill.Details[i].dlId));
        // The cost counts as kept only when it is neither NULL nor 0, the two forms a cleared cost
        // takes.
        EXPECT_EQ(!cost.isNull() && cost.toDouble() != 0, changes[i].keepsCost);
    }
}

// The second sale has no salesman, so the salesman filter returns only the first. Its note
// contains an apostrophe, which the note filter must match as plain text. The code filter takes
// the first code's last four characters.
TEST_P(SaleBill, TheCustomerListFiltersByBoundConditionsAndShowsTheCustomer) {
    RSale first = MakeBill<SaleKind>(1), second = MakeBill<SaleKind>(3);
    second.Note = QStringLiteral("it's urgent");
    second.SalemanId = std::nullopt;
    QString message;
    ASSERT_TRUE(TSaleBill::Save(first, message));
    ASSERT_TRUE(TSaleBill::Save(second, message));
    Database.Execute(QStringLiteral("update client set Tel='555', Linkman='王' where Id=1"));

    struct Case {
        const char* name;
        std::function<void(TSaleCondition&)> set;
        QStringList expected;
    };
    const QList<Case> cases{
        {"none", [](TSaleCondition&) {}, {first.Code, second.Code}},
        {"salesman", [](TSaleCondition& c) { c.xSalemanIdFld->SetValue(1); }, {first.Code}},
        {"quote in the note", [](TSaleCondition& c) { c.xNoteFld->SetValue(QStringLiteral("it's")); }, {second.Code}},
        {"goods code", [](TSaleCondition& c) { c.xWareCodeFld->SetValue(QStringLiteral("W2")); }, {second.Code}},
        {"code part", [&](TSaleCondition& c) { c.xBillCodeFld->SetValue(first.Code.right(4)); }, {first.Code}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses a fresh set for each case, so one case's condition does not carry into the next.
        TSaleSet set;
        c.set(set.Condition());
        set.Open();
        QStringList codes;
        for (int r = 0; r < set.RecordCount(); ++r) codes << set.DataSet()->CellValue(r, set.CodeFld->Index()).toString();
        EXPECT_EQ(codes, c.expected);
    }
    // Opens without conditions; the field reads come from its current record. The client's
    // telephone comes from the update made after both saves.
    TSaleSet set;
    set.Open();
    EXPECT_EQ(set.FieldByName(QStringLiteral("ClientTel"))->AsString(), QStringLiteral("555"));
    EXPECT_EQ(set.FieldByName(QStringLiteral("ClientName"))->AsString(), QStringLiteral("客户甲"));
    EXPECT_EQ(set.ShldFundFld->DisplayText(), QStringLiteral("20.00"));
}

INSTANTIATE_DB_TEST(SaleBill);

// A plain test with no database. It checks the local-amount label, and that SetAsDatas and AsDatas
// keep both lines.
TEST(SaledlSet, NamesTheLocalAmountDifferently) {
    TSaledlSet set;
    EXPECT_EQ(set.FundFld->DisplayLabel, QStringLiteral("本币额"));
    set.SetAsDatas(MakeBill<SaleKind>(2).Details);
    EXPECT_EQ(set.AsDatas().size(), 2);
}
