// The other income, expense and bank transfer windows driven as a user would: round trips
// through the database with their refusals, the transfer's amount following the amount taken
// out unless it is a currency exchange, and the facade opening each by its bill type.

#include "finance/CashFixture.h"

#include "ui/finance/TBnkTransferBillFrm.h"
#include "ui/finance/TMoneyBillFrm.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/shell/Tmallwm.h"
#include "WindowsOnScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

namespace {

const QDate Day(2026, 3, 10);

} // namespace

class CashWindowTest : public CashTest {
protected:
    // The fixture's windows are deleted before the base fixture's own teardown runs, so windows
    // opened by a test, including those the facade opens, are not left behind for the next test.
    void TearDown() override {
        DeleteTopLevelWindows();
        CashTest::TearDown();
    }

    // Another operator may not delete the document; its preparer may, and the window is empty.
    void DeletedOnlyByItsPreparer(TDocumentFrm& frm, const QString& table) {
        // Under "bob" the delete is refused with the not-the-preparer message before anything is
        // asked. No answer is queued for this first click.
        SwitchOperator(QStringLiteral("bob"));
        frm.DropClick();
        EXPECT_EQ(messages.Last(), QStringLiteral("对不起, 您不是该单据的编制人,不允许删除."));
        SwitchOperator(QStringLiteral("sa"), {});
        // The Ok is queued before the click because the delete confirmation is asked inside
        // DropClick. After it is answered, the window closes and the table is left with no rows.
        messages.answers << TMsgResult::Ok;
        frm.DropClick();
        EXPECT_EQ(frm.State(), TDocumentFrm::Closed);
        EXPECT_EQ(Count(table), 0);
    }

    // Save, approve, unapprove, change, the refusals, delete.
    template <TMoneyKind K> void MoneyRoundTrip(const QString& table, const QString& title);
};

// Each TEST_P of this fixture runs once for each database engine the macro sets up.
INSTANTIATE_DB_TEST(CashWindowTest);

// The income and expense windows share one template over TMoneyKind. Only the table checked in the
// database and the window title differ between the two.
template <TMoneyKind K> void CashWindowTest::MoneyRoundTrip(const QString& table, const QString& title) {
    TMoneyBillFrm<K> frm;
    frm.show();
    // These windows edit one document at a time, so the document grid is expected to be hidden
    // even though the window is shown.
    EXPECT_FALSE(frm.DBGrid1->isVisibleTo(&frm));
    frm.NewClick();
    // In the New state the window title is the given title with the " - 新建" suffix.
    EXPECT_EQ(frm.windowTitle(), title + QStringLiteral(" - 新建"));
    frm.dtpDate1->SetAsDate(Day);
    frm.lkpItem1->SelectById(1);
    frm.edtFund1->setText(QStringLiteral("10"));
    // Account and handler are still empty, so the save is refused. The account caption turns red,
    // the state stays New and no row is written.
    frm.SaveClick();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n必须填写以下项目: 帐户, 经手人"));
    EXPECT_EQ(frm.lblBank1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(frm.State(), TDocumentFrm::New);
    EXPECT_EQ(Count(table), 0);

    // Ten dollars at 7, naming a customer.
    frm.lkpBank1->SelectById(DollarAccount);
    frm.lkpHandman1->SelectById(1);
    frm.lkpClient1->SelectById(Partner);
    frm.lkpBizhong1->SelectById(Dollar);
    frm.edtBizhongRate1->setText(QStringLiteral("7"));
    // The save keeps both amounts: Fund1 is the typed amount in dollars and Fund is the local
    // amount. With 10 at a rate of 7, Fund is 70.
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    const int id = frm.Current().Id;
    // The template is filled by two arg calls: the column name fills %1 first and the id fills %2
    // second.
    const QString stored = QStringLiteral("select %1 from ") + table + QStringLiteral(" where Id=%2");
    EXPECT_DOUBLE_EQ(Scalar(stored.arg(QStringLiteral("Fund1")).arg(id)).toDouble(), 10);
    EXPECT_DOUBLE_EQ(Scalar(stored.arg(QStringLiteral("Fund")).arg(id)).toDouble(), 70);
    EXPECT_EQ(Scalar(stored.arg(QStringLiteral("ClientId")).arg(id)).toInt(), Partner);

    // After the fixture's approve-and-take-back cycle the document can be edited again. The next
    // edit turning the state to Modified shows this.
    ApproveAndTakeBack(frm, title);
    frm.edtFund1->setText(QStringLiteral("12"));
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    // The rate of 7 stays from the saved document, so 12 in the currency is stored as 84.
    EXPECT_DOUBLE_EQ(Scalar(stored.arg(QStringLiteral("Fund")).arg(id)).toDouble(), 84);

    // A change that was not saved goes with "取消".
    frm.edtFund1->setText(QStringLiteral("50"));
    // The Ok answers the confirmation that CancelClick asks. The unsaved 50 is discarded and the
    // saved 12 comes back into the field.
    messages.answers << TMsgResult::Ok;
    frm.CancelClick();
    EXPECT_EQ(frm.edtFund1->text(), QStringLiteral("12"));
    // The document ends by checking that only its preparer can delete it, which also leaves the
    // table empty.
    DeletedOnlyByItsPreparer(frm, table);
}

// Other income is stored in fn_income.
TEST_P(CashWindowTest, OtherIncomeRoundTripWithItsRefusals) {
    MoneyRoundTrip<TMoneyKind::Income>(QStringLiteral("fn_income"), QStringLiteral("其他收入"));
}

// Expenses are stored in fn_outlay.
TEST_P(CashWindowTest, ExpenseRoundTripWithItsRefusals) {
    MoneyRoundTrip<TMoneyKind::Outlay>(QStringLiteral("fn_outlay"), QStringLiteral("费用开支"));
}

TEST_P(CashWindowTest, TransferPutsInWhatLeavesUnlessItIsAnExchange) {
    TBnkTransferBillFrm frm;
    frm.show();
    frm.NewClick();
    frm.dtpDate1->SetAsDate(Day);
    frm.lkpOut1->SelectById(Cash);
    frm.lkpHandman1->SelectById(1);
    // While the exchange box is unticked, the amount taken out is copied into the amount put in,
    // and that field stays disabled so it cannot differ.
    frm.edtOutFund1->setText(QStringLiteral("500"));
    EXPECT_EQ(frm.edtInFund1->text(), QStringLiteral("500"));
    EXPECT_FALSE(frm.edtInFund1->isEnabled());
    // Only the receiving account is missing, so the message names just that field. Its caption
    // turns red and nothing is stored.
    frm.SaveClick();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n必须填写以下项目: 存入帐户"));
    EXPECT_EQ(frm.lblIn1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Count(QStringLiteral("fn_bnktransfer")), 0);

    // With the receiving account chosen, the save succeeds and the amount put in is stored as the
    // 500 taken out.
    frm.lkpIn1->SelectById(Bank);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    const int id = frm.Current().Id;
    EXPECT_DOUBLE_EQ(frm.Current().InFund, 500);
    EXPECT_FALSE(frm.edtInFund1->isEnabled());

    // An exchange: 500 out, 70 in; unticked again, what arrives is what left.
    frm.chkExchange1->setChecked(true);
    // Ticking the box alone counts as a change, and it unlocks the amount put in.
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    EXPECT_TRUE(frm.edtInFund1->isEnabled());
    frm.edtInFund1->setText(QStringLiteral("70"));
    // With the box ticked, retyping the amount taken out no longer overwrites the 70 put in.
    frm.edtOutFund1->setText(QStringLiteral("500"));
    EXPECT_EQ(frm.edtInFund1->text(), QStringLiteral("70"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    // A fresh record is loaded by Id, so the checks read what the database holds rather than what
    // the window shows.
    RBnkTransfer stored;
    stored.Id = id;
    ASSERT_TRUE(TBnkTransferBill::Load(stored));
    EXPECT_TRUE(stored.Exchange);
    EXPECT_DOUBLE_EQ(stored.OutFund, 500);
    EXPECT_DOUBLE_EQ(stored.InFund, 70);
    EXPECT_TRUE(frm.edtInFund1->isEnabled()) << "shown as the exchange it is";
    // A space on the box asks before the amount arriving changes; no keeps both.
    EXPECT_TRUE(frm.chkExchange1->styleSheet().contains(QStringLiteral(":focus")));
    // Cancel is queued for the question the space key raises. With Cancel, the box stays ticked
    // and the amount put in stays 70.
    messages.answers << TMsgResult::Cancel;
    frm.chkExchange1->setFocus();
    QTest::keyClick(frm.chkExchange1, Qt::Key_Space);
    // Only the start of the question is compared, since the rest of the message carries the
    // amounts.
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("存入金额将由 "))) << messages.Last().toStdString();
    EXPECT_TRUE(frm.chkExchange1->isChecked());
    EXPECT_DOUBLE_EQ(frm.edtInFund1->AsDouble(), 70);
    // Unticking through setChecked puts the amount taken out back into the amount put in.
    frm.chkExchange1->setChecked(false);
    EXPECT_EQ(frm.edtInFund1->text(), frm.edtOutFund1->text());
    // Cancelling drops the unsaved untick, so the box shows the stored exchange again.
    messages.answers << TMsgResult::Ok;
    frm.CancelClick();
    EXPECT_TRUE(frm.chkExchange1->isChecked());

    ApproveAndTakeBack(frm, QStringLiteral("存取款单"));
    DeletedOnlyByItsPreparer(frm, QStringLiteral("fn_bnktransfer"));
}

// The facade is checked both by the names of its actions and by which window ShowBill opens for
// each bill type number.
TEST_P(CashWindowTest, FacadeOpensTheCashDocumentsByBillType) {
    Tmallwm mall;
    for (const char* name : {"IncomeBillAction1", "OutlayBillAction1", "BnkTransferAction1"})
        EXPECT_TRUE(mall.Has(QString::fromLatin1(name))) << name;
    // With no transfer saved, type 12 with id 0 returns false and shows the not-found message with
    // 0. It still leaves a transfer window open, in the Closed state.
    EXPECT_FALSE(mall.ShowBill(12, nullptr, 0));
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n对不起,找不到单据(0),请刷新检查."));
    ASSERT_NE(Shown<TBnkTransferBillFrm>(), nullptr);
    EXPECT_EQ(Shown<TBnkTransferBillFrm>()->State(), TDocumentFrm::Closed);

    // The fixture's helpers store one income into Cash and one expense from Bank and return their
    // ids.
    const int income = Income(Day, Cash, 20);
    const int outlay = Outlay(Day, Bank, 30);
    // With id 0, type 10 opens the income window at the newest income, which is the one just
    // stored.
    EXPECT_TRUE(mall.ShowBill(10, nullptr, 0)) << "the newest";
    EXPECT_EQ(Shown<TIncomeBillFrm>()->Current().Id, income);
    // Given an explicit id, type 11 opens the expense window on that document, showing its amount
    // of 30.
    EXPECT_TRUE(mall.ShowBill(11, nullptr, outlay));
    EXPECT_EQ(Shown<TOutlayBillFrm>()->edtFund1->text(), QStringLiteral("30"));
}
