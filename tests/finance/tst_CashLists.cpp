// The other income, expense and bank transfer lists: the expense conditions (an amount range
// with its lower end included and upper end excluded, an account, a code), the finders' walk
// through a period, and the amount in capitals of one document.

#include "CashFixture.h"

#include "finance/TCashListSet.h"

namespace {

class CashLists : public CashTest {};
INSTANTIATE_DB_TEST(CashLists);

QList<double> Funds(TOutlaySet& set) {
    QList<double> funds;
    for (int r = 0; r < set.DataSet()->RecordCount(); ++r) funds << set.DataSet()->CellValue(r, set.FundFld->Index()).toDouble();
    return funds;
}

TEST_P(CashLists, ExpenseConditions) {
    for (double amount : {99.99, 100.0, 150.0, 200.0}) Outlay(QDate(2026, 3, 10), Cash, amount);
    Outlay(QDate(2026, 3, 11), Bank, 120);
    TOutlaySet set;
    set.Where().Fund1Fld->SetAsFloat(100);
    set.Where().Fund2Fld->SetAsFloat(200);
    set.Query();
    EXPECT_EQ(Funds(set), (QList<double>{100, 150, 120}));

    set.Where().BankIdFld->SetAsInteger(Bank);
    set.Query();
    EXPECT_EQ(Funds(set), (QList<double>{120}));
    EXPECT_EQ(set.DataSet()->CellValue(0, set.DataSet()->FieldByName(QStringLiteral("BankName"))->Index()).toString(),
              QStringLiteral("工商银行"));

    // The period's last day counts whole; a code is matched anywhere, a typed % literally.
    set.Where().Reset();
    set.Where().BizDate1Fld->SetValue(QDate(2026, 3, 11).startOfDay());
    set.Where().BizDate2Fld->SetValue(QDate(2026, 3, 11).startOfDay());
    EXPECT_EQ(set.Query(), 1);
    set.Where().Reset();
    set.Where().CodeFld->SetAsString(QStringLiteral("FY"));
    EXPECT_EQ(set.Query(), 5);
    set.Where().CodeFld->SetAsString(QStringLiteral("%"));
    EXPECT_EQ(set.Query(), 0);
}

TEST_P(CashLists, FindersWalkThePeriodAndOneDocumentHasItsCapitals) {
    const int first = Income(QDate(2026, 3, 10), Cash, 30);
    const int second = Income(QDate(2026, 3, 12), Bank, 1234.5);
    Income(QDate(2026, 4, 1), Bank, 1);
    TIncomeFinder finder;
    finder.Find(QDate(2026, 3, 1), QDate(2026, 3, 31));
    int id = 0;
    ASSERT_TRUE(finder.Current(id));
    EXPECT_EQ(id, first);
    ASSERT_TRUE(finder.Next(id));
    EXPECT_EQ(id, second);
    ASSERT_TRUE(finder.Next(id));
    EXPECT_EQ(id, second); // stays on the last

    TIncomeSet one;
    one.Where().BillIdFld->SetAsInteger(second);
    ASSERT_EQ(one.Query(), 1);
    EXPECT_FALSE(one.FundCnCalcFld->AsString().isEmpty());
    EXPECT_EQ(one.DataSet()->CellValue(0, one.DataSet()->FieldByName(QStringLiteral("ItemName"))->Index()).toString(),
              QStringLiteral("利息收入"));

    const int exchange = Transfer(QDate(2026, 3, 11), DollarAccount, Cash, 100, 700);
    TBnkTransferFinder transfers;
    transfers.Find(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(transfers.Current(id));
    EXPECT_EQ(id, exchange);
    EXPECT_EQ(transfers.OutFundFld->AsFloat(), 100);
    EXPECT_EQ(transfers.InFundFld->AsFloat(), 700);
    EXPECT_EQ(transfers.DataSet()->CellValue(0, transfers.DataSet()->FieldByName(QStringLiteral("OutName"))->Index()).toString(),
              QStringLiteral("美元户"));
}

} // namespace
