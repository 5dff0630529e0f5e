/*
 * Builds on the finance fixture by setting account 1 to 1000 and adding two more accounts and one
 * income and one expense item. Its helpers save income, expense and transfers through their bill
 * services. Each helper fills only the input amounts, has ComputeAmounts derive the rest, and
 * calls Save. It then returns the Id the bill holds afterwards.
 */
#include "CashFixture.h"

#include "finance/TBnkTransferBill.h"
#include "finance/TMoneyBill.h"

void CashTest::SetUp() {
    FinanceTest::SetUp();
    if (IsSkipped()) return;
    Database.Execute(QStringLiteral("update fn_bank set Balance=1000 where Id=1"));
    Database.Execute(QStringLiteral("insert into fn_bank (Id, Name, Balance) values (2, '工商银行', 500)"));
    Database.Execute(QStringLiteral("insert into fn_bank (Id, Name, Balance) values (3, '美元户', 0)"));
    Database.Execute(QStringLiteral("insert into fn_income_item (Id, Name) values (1, '利息收入')"));
    Database.Execute(QStringLiteral("insert into fn_outlay_item (Id, Name) values (1, '房租')"));
}

namespace {
template <class Bill> int SaveMoney(const QDate& day, int account, double amount) {
    RMoneyDocument bill;
    bill.BizDate = QDateTime(day, QTime(0, 0));
    bill.ItemId = 1;
    bill.BankId = account;
    bill.HandmanId = 1;
    bill.BizhongId = 1;
    bill.Fund1 = amount;
    Bill::ComputeAmounts(bill);
    QString message;
    // EXPECT rather than ASSERT, since gtest's fatal assertions compile only in void functions; a
    // failed save is recorded and the Id is still returned.
    EXPECT_TRUE(Bill::Save(bill, message)) << message.toStdString();
    return bill.Id;
}
} // namespace

int CashTest::Income(const QDate& day, int account, double amount) { return SaveMoney<TIncomeBill>(day, account, amount); }
int CashTest::Outlay(const QDate& day, int account, double amount) { return SaveMoney<TOutlayBill>(day, account, amount); }

int CashTest::Transfer(const QDate& day, int out, int in, double outFund, std::optional<double> inFund) {
    RBnkTransfer bill;
    bill.BizDate = QDateTime(day, QTime(0, 0));
    bill.OutId = out;
    bill.InId = in;
    bill.HandmanId = 1;
    bill.OutFund = outFund;
    // Only a given inFund makes an exchange: (day, 3, 1, 100, 700) saves Exchange true and InFund
    // 700, while (day, 1, 2, 200) saves Exchange false and InFund 0.
    bill.Exchange = inFund.has_value();
    bill.InFund = inFund.value_or(0);
    TBnkTransferBill::ComputeAmounts(bill);
    QString message;
    EXPECT_TRUE(TBnkTransferBill::Save(bill, message)) << message.toStdString();
    return bill.Id;
}
