// Other income, expenses and bank transfers on the document pattern: the preparer and approval
// guards with their messages, the required fields, reading back with names; and a purchase or
// sale paid on the spot without an account, which no account would ever show.

#include "CashFixture.h"

#include "finance/TBnkTransferBill.h"
#include "finance/TMoneyBill.h"
#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"

namespace {

// The fixture adds nothing of its own; every test here uses what CashTest provides, including
// Operator, SwitchOperator, Scalar, Count and the Dollar currency id.
class CashDocuments : public CashTest {};
INSTANTIATE_DB_TEST(CashDocuments);

// Every document in this file is dated on this day at midnight.
const QDate Day(2026, 3, 10);

// One kind: its service, its table, a complete new document of amount 100 and how to change its
// amount; so one test body runs for all three.
template <class B, class R> struct Kind {
    using Bill = B;
    using Record = R;
    // The name is used only in SCOPED_TRACE output. The table and amountColumn values are pasted
    // into SQL that reads the stored amount back.
    const char* name;
    // prefix is what the Code given by Save must start with. amountColumn names the stored amount,
    // which is Fund for money documents and OutFund for transfers.
    QString table, amountColumn, prefix;
    // make returns a document that passes Validate with amount 100. setAmount writes the entered
    // amount, so ComputeAmounts must run before saving.
    std::function<R()> make;
    std::function<void(R&, double)> setAmount;
};

// Fills exactly the item, account and handler that Validate requires (see
// RequiredFieldsAndAmounts), plus partner and currency. The ids of 1 must name rows the fixture
// provides, since Load reads their names back in LoadReadsBackWithNames.
RMoneyDocument NewMoney() {
    RMoneyDocument bill;
    bill.BizDate = QDateTime(Day, QTime(0, 0));
    bill.ItemId = 1;
    bill.BankId = 1;
    bill.ClientId = 1;
    bill.HandmanId = 1;
    bill.BizhongId = 1;
    bill.Fund1 = 100;
    return bill;
}

// Out account 1 and in account 2 differ. InFund is left for ComputeAmounts to copy from OutFund,
// because Exchange is false.
RBnkTransfer NewTransfer() {
    RBnkTransfer bill;
    bill.BizDate = QDateTime(Day, QTime(0, 0));
    bill.OutId = 1;
    bill.InId = 2;
    bill.HandmanId = 1;
    bill.OutFund = 100;
    return bill;
}

void SetMoney(RMoneyDocument& b, double v) { b.Fund1 = v; }
void SetTransfer(RBnkTransfer& b, double v) { b.OutFund = v; }

// f is called with three different Kind types, so it must be a generic lambda. Each call is its
// own instantiation, which is why the bodies take K from decltype(kind).
template <class F> void ForEachKind(F f) {
    f(Kind<TIncomeBill, RMoneyDocument>{"income", "fn_income", "Fund", "SL", NewMoney, SetMoney});
    f(Kind<TOutlayBill, RMoneyDocument>{"expense", "fn_outlay", "Fund", "FY", NewMoney, SetMoney});
    f(Kind<TBnkTransferBill, RBnkTransfer>{"transfer", "fn_bnktransfer", "OutFund", "BT", NewTransfer, SetTransfer});
}

// ComputeAmounts runs first because the amounts Validate and Save see are the computed ones. The
// record is taken by value, so the caller's template is untouched. EXPECT is used rather than
// ASSERT, so a refused save still returns, with Id 0.
template <class Bill, class Record> int Saved(Record bill) {
    Bill::ComputeAmounts(bill);
    QString message = Bill::Validate(bill);
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(Bill::Save(bill, message)) << message.toStdString();
    return bill.Id;
}

TEST_P(CashDocuments, OnlyThePreparerChangesOrDeletesAndOnlyWhileUnapproved) {
    struct Case {
        const char* name;
        bool approve, byOther, remove;
        QString expected;
    };
    // Each expected text is matched as a prefix, so the approved-change case fixes only the
    // opening words of its message.
    const QList<Case> cases{
        {"another changes", false, true, false, QStringLiteral("操作员li不是单据的编制人sa,不允许修改.")},
        {"approved, changed", true, false, false, QStringLiteral("单据已经被用户sa在")},
        {"another deletes", false, true, true, QStringLiteral("操作员li不是单据的编制人sa,不允许删除.")},
        {"approved, deleted", true, false, true, QStringLiteral("单据已经被其他用户sa审核,不允许删除.")},
    };
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(kind.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // This runs again at the start of every case because the previous case may have
            // switched to li.
            Operator.Load(QStringLiteral("sa"));
            typename K::Record bill;
            // The record starts empty and Load fills it from the saved Id, so the guards see what
            // the database holds, including the preparer.
            bill.Id = Saved<typename K::Bill>(kind.make());
            ASSERT_TRUE(K::Bill::Load(bill));
            if (c.approve) {
                ASSERT_TRUE(K::Bill::Check(bill));
            }
            // li gets a wider rights list than in NewDocumentsNeedTheCreateRight, where Save
            // throws. Here the refusal has to come from the preparer guard as a message.
            if (c.byOther) SwitchOperator(QStringLiteral("li"), QStringLiteral(",26,27,28,58,59,60,"));
            // Changing the amount to 999 means a save that slipped through would show in the
            // read-back below.
            kind.setAmount(bill, 999);
            K::Bill::ComputeAmounts(bill);
            QString message;
            const bool done = c.remove ? K::Bill::Delete(bill, message) : K::Bill::Save(bill, message);
            EXPECT_FALSE(done);
            EXPECT_TRUE(message.startsWith(c.expected)) << message.toStdString();
            // The stored amount is still 100, which proves the refused call wrote nothing.
            EXPECT_EQ(Scalar(QStringLiteral("select %1 from %2 where Id=:Id").arg(kind.amountColumn, kind.table),
                             {DBParam("Id", bill.Id)})
                          .toDouble(),
                      100);
        }
        Operator.Load(QStringLiteral("sa"));

        // Its preparer changes it, withdraws an approval and deletes it.
        typename K::Record bill;
        bill.Id = Saved<typename K::Bill>(kind.make());
        ASSERT_TRUE(K::Bill::Load(bill));
        EXPECT_TRUE(bill.Code.startsWith(kind.prefix)) << bill.Code.toStdString();
        // Check toggles approval: this call approves and the next one withdraws it. Only after
        // that may the preparer save and delete.
        ASSERT_TRUE(K::Bill::Check(bill));
        ASSERT_TRUE(K::Bill::Check(bill)); // unapproved again
        kind.setAmount(bill, 40);
        K::Bill::ComputeAmounts(bill);
        QString message;
        EXPECT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();
        // Saving with 40 is read back from the row, so the change reached the database and not
        // just the record.
        EXPECT_EQ(Scalar(QStringLiteral("select %1 from %2 where Id=:Id").arg(kind.amountColumn, kind.table),
                         {DBParam("Id", bill.Id)})
                      .toDouble(),
                  40);
        // Delete succeeds here only because the approval was withdrawn at 114.
        EXPECT_TRUE(K::Bill::Delete(bill, message));
        EXPECT_EQ(Count(kind.table, QStringLiteral("Id=%1").arg(bill.Id)), 0);
    });
}

TEST_P(CashDocuments, NewDocumentsNeedTheCreateRight) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(kind.name);
        // This rights list lacks whatever creating needs. Save then throws EAbort instead of
        // returning false with a message, and no row is written.
        SwitchOperator(QStringLiteral("li"), QStringLiteral(",58,59,60,"));
        auto bill = kind.make();
        QString message;
        EXPECT_THROW(K::Bill::Save(bill, message), EAbort);
        EXPECT_EQ(Count(kind.table), 0);
    });
    // The operator is restored once, after all three kinds have run under li.
    Operator.Load(QStringLiteral("sa"));
}

TEST_P(CashDocuments, ARefusedLateStepLeavesNothing) {
    ForEachKind([&](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(kind.name);
        auto bill = kind.make();
        K::Bill::ComputeAmounts(bill);
        QString message;
        // The third argument is a step that Save runs after its own work. Returning false makes
        // the whole save fail and be undone, so the Id stays 0 and the table stays empty.
        EXPECT_FALSE(K::Bill::Save(bill, message, [](const auto&) { return false; }));
        EXPECT_EQ(bill.Id, 0);
        EXPECT_EQ(Count(kind.table), 0);
    });
}

TEST_P(CashDocuments, RequiredFieldsAndAmounts) {
    RMoneyDocument money;
    // A default record lists every missing required field in one message that starts with CRLF.
    EXPECT_EQ(TIncomeBill::Validate(money), QStringLiteral("\r\n必须填写以下项目: 项目, 帐户, 经手人"));
    money = NewMoney();
    // Once the required fields are present, a zero amount is the only complaint.
    money.Fund1 = 0;
    EXPECT_EQ(TOutlayBill::Validate(money), QStringLiteral("\r\n金额必须大于0"));

    RBnkTransfer transfer;
    EXPECT_EQ(TBnkTransferBill::Validate(transfer), QStringLiteral("\r\n必须填写以下项目: 存入帐户, 支出帐户, 经手人"));
    // Without an exchange what arrives is what left; with one the amounts are kept apart.
    transfer = NewTransfer();
    // Without an exchange, 100.004 is rounded to 100 and the InFund of 3 is overwritten with it.
    transfer.OutFund = 100.004;
    transfer.InFund = 3;
    TBnkTransferBill::ComputeAmounts(transfer);
    EXPECT_EQ(transfer.InFund, 100);
    transfer.Exchange = true;
    // With Exchange set, ComputeAmounts keeps the InFund of 700 apart from the OutFund of 100.
    transfer.InFund = 700;
    TBnkTransferBill::ComputeAmounts(transfer);
    EXPECT_EQ(transfer.InFund, 700);
    EXPECT_EQ(TBnkTransferBill::Validate(transfer), QString());
    // With an exchange, the arriving amount must itself be above zero, even though OutFund is 100.
    transfer.InFund = 0;
    EXPECT_EQ(TBnkTransferBill::Validate(transfer), QStringLiteral("\r\n金额必须大于0"));

    // The local amount is the document's at its rate.
    money = NewMoney();
    money.BizhongId = Dollar;
    money.BizhongRate = 7;
    // 10.005 is rounded to two places, giving 10.01. The local Fund is 10.01 × 7 = 70.07.
    money.Fund1 = 10.005;
    TIncomeBill::ComputeAmounts(money);
    EXPECT_EQ(money.Fund1, 10.01);
    EXPECT_EQ(money.Fund, 70.07);
}

TEST_P(CashDocuments, LoadReadsBackWithNames) {
    RMoneyDocument outlay;
    outlay.Id = Saved<TOutlayBill>(NewMoney());
    ASSERT_TRUE(TOutlayBill::Load(outlay));
    EXPECT_EQ(outlay.ItemName, QStringLiteral("房租"));
    EXPECT_EQ(outlay.BankName, QStringLiteral("现金"));
    EXPECT_EQ(outlay.ClientName, QStringLiteral("客户甲"));
    EXPECT_EQ(outlay.HandmanName, QStringLiteral("张三"));
    EXPECT_EQ(outlay.Billman, QStringLiteral("sa"));
    EXPECT_EQ(outlay.Fund, 100);

    // The exchange keeps InFund at 700 against OutFund at 100 through save and load. loaded starts
    // empty, so every checked value comes from Load.
    RBnkTransfer exchange = NewTransfer();
    exchange.Exchange = true;
    exchange.InFund = 700;
    exchange.Note = QStringLiteral("外币兑换");
    RBnkTransfer loaded;
    loaded.Id = Saved<TBnkTransferBill>(exchange);
    ASSERT_TRUE(TBnkTransferBill::Load(loaded));
    EXPECT_EQ(loaded.OutName, QStringLiteral("现金"));
    EXPECT_EQ(loaded.InName, QStringLiteral("工商银行"));
    EXPECT_TRUE(loaded.Exchange);
    EXPECT_EQ(loaded.OutFund, 100);
    EXPECT_EQ(loaded.InFund, 700);
    EXPECT_EQ(loaded.Note, QStringLiteral("外币兑换"));
}

// Money paid on the spot that names no account would reach no account balance.
template <class Bill, class Record> void RefusesOnTheSpotWithoutAccount(const char* table) {
    SCOPED_TRACE(table);
    Record bill;
    bill.BizDate = QDateTime(Day, QTime(0, 0));
    bill.TypeId = 1;
    bill.ClientId = 1;
    bill.HouseId = 1;
    bill.BizhongId = 1;
    bill.BizhongRate = 1;
    // Sales carry SalemanId and purchases carry BuymanId; the requires-expression picks whichever
    // one the record has.
    if constexpr (requires { bill.SalemanId; })
        bill.SalemanId = 1;
    else
        bill.BuymanId = 1;
    typename decltype(bill.Details)::value_type line;
    line.WareId = 1;
    line.Qty = 1;
    line.Price = line.Price1 = line.Fund = 50;
    bill.Details << line;
    // 50 is due and 20 is paid on the spot with no RecpBankId. Validate refuses this, and Save
    // returns the same message and writes nothing.
    bill.ShldFund = bill.ShldFund1 = 50;
    bill.RecpFund = bill.RecpFund1 = 20;
    const QString expected = QStringLiteral("\r\n有现结金额时必须选择现结帐户");
    EXPECT_EQ(Bill::Validate(bill), expected);
    QString message;
    EXPECT_FALSE(Bill::Save(bill, message));
    EXPECT_EQ(message, expected);
    EXPECT_EQ(TradeTest::Count(QString::fromLatin1(table)), 0);

    bill.RecpBankId = 1;
    EXPECT_EQ(Bill::Validate(bill), QString());
    EXPECT_TRUE(Bill::Save(bill, message)) << message.toStdString();
    // Nothing paid on the spot needs no account.
    Record unpaid = bill;
    unpaid.Id = 0;
    unpaid.RecpBankId.reset();
    unpaid.RecpFund = unpaid.RecpFund1 = 0;
    for (auto& l : unpaid.Details) l.dlId = 0;
    EXPECT_TRUE(Bill::Save(unpaid, message)) << message.toStdString();
}

TEST_P(CashDocuments, PurchaseOrSalePaidOnTheSpotNeedsAnAccount) {
    RefusesOnTheSpotWithoutAccount<TBuyBill, RBuy>("buy");
    RefusesOnTheSpotWithoutAccount<TSaleBill, RSale>("sale");
}

} // namespace

namespace {

// The preparation time of other income, expenses, transfers and other receivables and
// payables is the server's: with the server's clock half a day away from the workstation's,
// each new document's BillTime is the server's now.
TEST_P(CashDocuments, ThePreparationTimeIsTheServersClockWhereItShouldBe) {
    // This moves the session to UTC−12 or UTC+14, whichever lies on the far side of UTC from the
    // workstation. That puts the two clocks at least twelve hours apart.
    if (Database.IsSqlServer())
        Database.Execute(QStringLiteral("set time zone '%1'")
                             .arg(QDateTime::currentDateTime().offsetFromUtc() >= 0 ? "Etc/GMT+12" : "Etc/GMT-14"));
    // The server time is read before any save. Each BillTime must then fall within two minutes of
    // it.
    const QDateTime server = Database.ServerNow();
    auto near = [](const QDateTime& a, const QDateTime& b) { return std::abs(a.secsTo(b)) < 120; };
    auto stamped = [](const QString& table, int id) {
        return Database.ToDateTime(Scalar(QStringLiteral("select BillTime from %1 where Id=%2").arg(table).arg(id)));
    };
    ForEachKind([&](auto kind) {
        SCOPED_TRACE(kind.name);
        const int id = Saved<typename decltype(kind)::Bill>(kind.make());
        EXPECT_TRUE(near(stamped(kind.table, id), server)) << stamped(kind.table, id).toString().toStdString();
    });
    // Other receivables and payables are checked the same way, on each side's Should table.
    FOR_EACH_SIDE {
        const int id = Should(side, Day, 50);
        EXPECT_TRUE(near(stamped(SideOf(side).Should, id), server));
    }
    if (Database.IsSqlServer()) {
        // This confirms the clocks differ by more than the tolerance, so the checks above can tell
        // server time from workstation time.
        EXPECT_FALSE(near(server, QDateTime::currentDateTime())); // the clocks really differ
        Database.Execute(QStringLiteral("set time zone default"));
    }
}

} // namespace
