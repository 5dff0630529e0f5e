// Account balances and the account ledger, worked by hand: every kind of document that moves
// money through an account, the opening balance, dates, and tradebook-cli accounts and post.

#include "CashFixture.h"

#include "finance/TBankBook.h"
#include "finance/TBankFundCalc.h"
#include "finance/TBankFundSet.h"

#include <QProcess>

namespace {

// Every test starts from the same account history, written in SetUp after the base fixture.
class BankBalances : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        if (IsSkipped()) return;
        History();
    }
    // Account 1 from 1000: +100 sale, -40 sale return, -60 purchase (all on the spot), +125
    // receipt (100 settled, 20 advance, 5 other; its discount of 10 moves nothing), -30 receipt
    // with Sign -1, -50 payment, +30 income, -12.5 expense, -200 to the bank, +700 from the dollar
    // account (exchange of 100), -140 to the dollar account (exchange into 20), a sale naming
    // the account with nothing paid, and 50 to itself.
    void History() {
        // 100 is paid on the spot, so it enters account 1, as Trade names the account only for a
        // positive onTheSpot.
        const int sale = Trade(TSide::Receivable, QDate(2026, 3, 2), 300, 100);
        Trade(TSide::Receivable, QDate(2026, 3, 3), 80, 40, 2);
        const int purchase = Trade(TSide::Payable, QDate(2026, 3, 4), 200, 60);
        // Money into the account is 100 + 20 + 5 = 125.
        RSettlement receipt = Settlement(QDate(2026, 3, 5));
        receipt.Prefund1 = 20;
        receipt.OtherFund1 = 5;
        receipt.Details << Line(sale, 100, 10);
        ASSERT_EQ(Save(TSide::Receivable, receipt), QString());
        RSettlement back = Settlement(QDate(2026, 3, 6), Partner, -1);
        back.Prefund1 = 30;
        ASSERT_EQ(Save(TSide::Receivable, back), QString());
        RSettlement payment = Settlement(QDate(2026, 3, 7));
        payment.Details << Line(purchase, 50);
        ASSERT_EQ(Save(TSide::Payable, payment), QString());
        Income(QDate(2026, 3, 8), Cash, 30);
        Outlay(QDate(2026, 3, 9), Cash, 12.5);
        Transfer(QDate(2026, 3, 10), Cash, Bank, 200);
        // 100 out of the dollar account and 700 into cash.
        Transfer(QDate(2026, 3, 11), DollarAccount, Cash, 100, 700);
        Transfer(QDate(2026, 3, 12), Cash, DollarAccount, 140, 20);
        const int unpaid = Trade(TSide::Receivable, QDate(2026, 3, 13), 90);
        // Names account 1 while RecpFund stays 0, so the ledger shows this sale with an outflow of
        // 0.
        Database.Execute(QStringLiteral("update sale set RecpBankId=1 where Id=%1").arg(unpaid));
        // A transfer to the same account appears as one line in and one line out.
        Transfer(QDate(2026, 3, 14), Cash, Cash, 50);
        // Only the undated balance lists include this.
        Income(QDate(2099, 1, 1), Bank, 1000); // in the future
    }
};
INSTANTIATE_DB_TEST(BankBalances);

TEST_P(BankBalances, EveryDocumentMovesItsAccount) {
    struct Case {
        QDate date; // invalid: every document
        double cash, bank, dollar;
    };
    // Cash ends at 1000 + 100 - 40 - 60 + 125 - 30 - 50 + 30 - 12.5 - 200 + 700 - 140 = 1422.5.
    // The bank is 500 + 200 = 700, and 1700 with the 2099 income. The dollar account is -100 + 20
    // = -80. By Mar 5 cash is 1000 + 100 - 40 - 60 + 125 = 1125.
    const QList<Case> cases{
        {{}, 1422.5, 1700, -80},
        {QDate(2026, 12, 31), 1422.5, 700, -80},
        {QDate(2026, 3, 5), 1125, 500, 0},
        {QDate(2026, 3, 1), 1000, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        TBankFundCalc calc;
        calc.Calc(c.date);
        EXPECT_EQ(calc.Fetch(Cash), c.cash);
        EXPECT_EQ(calc.Fetch(Bank), c.bank);
        EXPECT_EQ(calc.Fetch(DollarAccount), c.dollar);
    }
}

TEST_P(BankBalances, BalanceListCountsTheFutureAndFiltersByName) {
    TBankFundSet set;
    int calls = 0;
    // The callback must see count 3 with positions 1, 2, 3 in turn; it is cleared before the
    // filtered query, whose single row would fail those checks.
    set.OnProgress = [&](int count, int position) {
        EXPECT_EQ(count, 3);
        EXPECT_EQ(position, ++calls);
    };
    // No date, so the bank row includes the future income: 1700.
    set.Query();
    TDataSet* ds = set.DataSet();
    ASSERT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->CellValue(1, set.BankNameFld->Index()).toString(), QStringLiteral("工商银行"));
    EXPECT_EQ(ds->CellValue(1, set.BalanceFundFld->Index()).toDouble(), 1700);
    set.OnProgress = nullptr;
    set.Query(QStringLiteral("美元"));
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->CellValue(0, set.BankIdFld->Index()).toInt(), DollarAccount);
    EXPECT_EQ(ds->CellValue(0, set.BalanceFundFld->Index()).toDouble(), -80);
}

TEST_P(BankBalances, LedgerRunsFromTheBalanceBeforeTheFirstDay) {
    TBankBook book;
    // The first line is dated the day before the range with the balance of everything earlier,
    // 1000 + 100 - 40 - 60 = 1000. Each later line adds its in or subtracts its out.
    book.Query(Cash, QDate(2026, 3, 5), QDate(2026, 3, 14));
    struct Expected {
        QDate day;
        QString brief;
        std::optional<double> in, out;
        double balance;
        int type;
    };
    const QList<Expected> expected{
        {QDate(2026, 3, 4), QStringLiteral("结存"), {}, {}, 1000, 0},
        {QDate(2026, 3, 5), QStringLiteral("收款"), 125, {}, 1125, 8},
        {QDate(2026, 3, 6), QStringLiteral("收款"), {}, 30, 1095, 8},
        {QDate(2026, 3, 7), QStringLiteral("付款"), {}, 50, 1045, 9},
        {QDate(2026, 3, 8), QStringLiteral("利息收入"), 30, {}, 1075, 10},
        {QDate(2026, 3, 9), QStringLiteral("房租"), {}, 12.5, 1062.5, 11},
        {QDate(2026, 3, 10), QStringLiteral("取出"), {}, 200, 862.5, 12},
        {QDate(2026, 3, 11), QStringLiteral("存入"), 700, {}, 1562.5, 12},
        {QDate(2026, 3, 12), QStringLiteral("取出"), {}, 140, 1422.5, 12},
        {QDate(2026, 3, 13), QStringLiteral("销售现结"), {}, 0, 1422.5, 1},
        {QDate(2026, 3, 14), QStringLiteral("存入"), 50, {}, 1472.5, 12},
        {QDate(2026, 3, 14), QStringLiteral("取出"), {}, 50, 1422.5, 12},
    };
    TDataSet* ds = book.DataSet();
    ASSERT_EQ(ds->RecordCount(), expected.size());
    // A null cell becomes an empty optional, so a side without an amount compares equal to {},
    // while the unpaid sale's out is a real 0.
    auto optional = [&](int row, TField* field) {
        const QVariant v = ds->CellValue(row, field->Index());
        return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
    };
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const Expected& e = expected[row];
        SCOPED_TRACE(row);
        EXPECT_EQ(ds->CellValue(row, book.BizDateFld->Index()).toDate(), e.day);
        EXPECT_EQ(ds->CellValue(row, book.BriefFld->Index()).toString(), e.brief);
        EXPECT_EQ(optional(row, book.InFundFld), e.in);
        EXPECT_EQ(optional(row, book.OutFundFld), e.out);
        EXPECT_EQ(ds->CellValue(row, book.BalanceFld->Index()).toDouble(), e.balance);
        // The opening line's type is not checked.
        if (row > 0) {
            EXPECT_EQ(ds->CellValue(row, book.TypeIdFld->Index()).toInt(), e.type);
        }
    }
    // An account without documents: the opening line alone, with its opening balance.
    Database.Execute(QStringLiteral("insert into fn_bank (Id, Name, Balance) values (4, '备用金', 1000)"));
    // The new account has no documents, so the ledger holds only the opening line with its
    // Balance.
    book.Query(4, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->CellValue(0, book.BalanceFld->Index()).toDouble(), 1000);
}

// Starts the tool at TRADEBOOK_CLI and writes input to its standard input. It closes that input so
// the tool reads to the end, then waits up to 120 seconds. It returns the non-empty output lines,
// and checks the exit code with standard error shown on failure.
QStringList RunCli(const QStringList& args, const QByteArray& input = {}, int expectedExit = 0) {
    QProcess cli;
    cli.start(QStringLiteral(TRADEBOOK_CLI), args);
    cli.write(input);
    cli.closeWriteChannel();
    EXPECT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), expectedExit) << cli.readAllStandardError().toStdString();
    return QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_P(BankBalances, AccountsAndPostFromTheCommandLine) {
    // accounts prints a CSV header and each balance to two places, the future income included.
    EXPECT_EQ(RunCli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("accounts")}),
              (QStringList{QStringLiteral("BankId,BankName,Balance"), QStringLiteral("1,现金,1422.50"),
                           QStringLiteral("2,工商银行,1700.00"), QStringLiteral("3,美元户,-80.00")}));

    // Income in dollars enters the account in dollars; amounts are computed, never taken as given.
    const QStringList docs{
        QStringLiteral(R"({"kind":"fn_income","BizDate":"2026-04-01","ItemId":1,"BankId":3,"HandmanId":1,)"
                       R"("BizhongId":2,"BizhongRate":7,"Fund1":10,"approve":true})"),
        QStringLiteral(R"({"kind":"fn_outlay","BizDate":"2026-04-02","ItemId":1,"BankId":2,"ClientId":1,"HandmanId":1,)"
                       R"("BizhongId":1,"BizhongRate":1,"Fund1":99.99})"),
        QStringLiteral(R"({"kind":"fn_bnktransfer","BizDate":"2026-04-03","OutId":2,"InId":1,"HandmanId":1,)"
                       R"("OutFund":100,"InFund":5})"),
        QStringLiteral(R"({"kind":"fn_bnktransfer","BizDate":"2026-04-03","OutId":3,"InId":2,"HandmanId":1,)"
                       R"("OutFund":10,"InFund":70,"Exchange":true})"),
        QStringLiteral(R"({"kind":"fn_income","BizDate":"2026-04-04","BankId":1,"Fund1":1})"),
    };
    // Five documents are sent; the run is expected to exit 1 with four lines on standard output.
    const QStringList posted = RunCli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("post"), QStringLiteral("-")},
                                      docs.join(u'\n').toUtf8() + '\n', 1);
    ASSERT_EQ(posted.size(), 4);
    EXPECT_TRUE(posted[0].startsWith(QStringLiteral("fn_income ")));
    EXPECT_TRUE(posted[2].contains(QStringLiteral(" BT"))) << posted[2].toStdString();
    // 10 dollars at rate 7 is stored as a local Fund of 70. Only that income carries approve, and
    // exactly one income row has a CheckTime.
    EXPECT_EQ(Scalar(QStringLiteral("select Fund from fn_income where BankId=3")).toDouble(), 70);
    EXPECT_EQ(Count(QStringLiteral("fn_income"), QStringLiteral("CheckTime is not null")), 1);
    // By Apr 30, without the 2099 income, cash is 1422.5 + 100 from the bank = 1522.5, since the
    // transfer is no exchange. The bank is 700 - 99.99 - 100 + 70 = 570.01, and the dollar account
    // -80 + 10 - 10 = -80.
    EXPECT_EQ(RunCli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("accounts"), QStringLiteral("--date"),
                      QStringLiteral("2026-04-30")}),
              (QStringList{QStringLiteral("BankId,BankName,Balance"), QStringLiteral("1,现金,1522.50"),
                           QStringLiteral("2,工商银行,570.01"), QStringLiteral("3,美元户,-80.00")}));
}

} // namespace
