// The receipt, payment, other receivable and other payable windows driven as a user would,
// for customers and suppliers alike: round trips through the database, the refusals, the
// settlement picker and trail, the facade, and the receivables summary and ledger against the
// services they show.

#include "finance/FinanceFixture.h"

#include "core/TSetModel.h"
#include "finance/TFundSummary.h"
#include "finance/TPartnerLedger.h"
#include "ui/finance/FinanceWindowSide.h"
#include "ui/finance/TBalanceChart.h"
#include "ui/finance/TFnBillFinderFrm.h"
#include "ui/finance/TSettlementBillFrm.h"
#include "ui/finance/TSettlementTrailFrm.h"
#include "ui/finance/TShldBookFrm.h"
#include "ui/finance/TShldfundFrm.h"
#include "ui/finance/TShouldBillFrm.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/shell/Tmallwm.h"
#include "WindowsOnScreen.h"
#include "ui/support/KeyboardInput.h"
#include "ui/base/TqyDateTimePicker.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

const QDate Day(2026, 3, 10);

// The value goes through the grid's model with EditRole, as a typed cell would. The column is
// looked up by field. If the field is not shown, the ASSERT ends only this helper, and the failure
// still marks the test.
void TypeCell(TDocumentFrm& frm, int row, const TField* field, const QVariant& value) {
    TSetModel* model = frm.DBGrid1->SetModel();
    const int column = model->ColumnOf(field);
    ASSERT_GE(column, 0) << field->FieldName.toStdString();
    ASSERT_TRUE(model->setData(model->index(row, column), value, Qt::EditRole));
}

} // namespace

class FinanceWindowTest : public FinanceTest {
protected:
    void TearDown() override {
        DeleteTopLevelWindows();
        FinanceTest::TearDown();
    }

    // A new receipt (payment) of the partner into account 1 by handler 1.
    template <TSide S> void StartSettlement(TSettlementBillFrm<S>& frm, int partner = Partner) {
        frm.NewClick();
        frm.dtpDate1->SetAsDate(Day);
        frm.lkpClient1->SelectById(partner);
        frm.lkpBank1->SelectById(1);
        frm.lkpHandman1->SelectById(1);
    }

    template <TSide S> void SettlementRoundTrip();
    template <TSide S> void ShouldRoundTrip();
};

INSTANTIATE_DB_TEST(FinanceWindowTest);

template <TSide S> void FinanceWindowTest::SettlementRoundTrip() {
    const TSide side = S;
    // Of the four trades, only the first two belong to the partner and remain open: 100 and 60.
    // The third was fully paid at once, and the fourth belongs to another partner.
    const int first = Trade(side, Day.addDays(-5), 100);
    const int second = Trade(side, Day.addDays(-4), 80, 20); // 60 open
    Trade(side, Day.addDays(-3), 50, 50);                     // settled on the spot
    const int others = Trade(side, Day.addDays(-3), 70, 0, 1, OtherPartner);
    TSettlementBillFrm<S> frm;
    frm.show();
    StartSettlement(frm);

    // The picker offers the partner's documents that still have a balance, each with all of it.
    frm.DetailsAddAction1->trigger();
    TSettlementPickFrm<S>* picker = frm.Picker();
    ASSERT_TRUE(picker->isVisible());
    // The lambda walks the picker's data set and pairs each document id with the amount the picker
    // would settle. It moves the data set's current record as it goes.
    auto offered = [picker] {
        QList<std::pair<int, double>> rows;
        TDataSet* ds = picker->Gathering().DataSet();
        for (int r = 0; r < ds->RecordCount(); ++r) {
            ds->SetRecNo(r);
            rows.append({picker->Gathering().IdFld->AsInteger(), picker->CurrentLine().dlSettledFund});
        }
        return rows;
    };
    EXPECT_EQ(offered(), (QList<std::pair<int, double>>{{first, 100}, {second, 60}}));
    // A keyword narrows the list and never brings back a settled document.
    picker->edtKeyword1->setText(QStringLiteral("T%1").arg(second));
    EXPECT_EQ(offered(), (QList<std::pair<int, double>>{{second, 60}}));
    picker->edtKeyword1->setText(QStringLiteral("T"));
    EXPECT_EQ(offered().size(), 2);
    picker->edtKeyword1->clear();
    // After the keyword is cleared, the first row is made current again so that PickCurrent takes
    // the first document.
    picker->Gathering().DataSet()->SetRecNo(0);
    picker->PickCurrent();
    EXPECT_FALSE(picker->isVisible());
    // PickCurrent has already added this line, so adding it again is refused with the
    // already-exists message and no second copy is made.
    EXPECT_FALSE(frm.AddSettlement(picker->CurrentLine())) << "the same document twice";
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n所添加的结算单据已存在!\t"));
    frm.DetailsAddAction1->trigger();
    picker->Gathering().DataSet()->SetRecNo(1);
    picker->PickCurrent();
    // The line just added is the current one, so the fields read the second document with all 60
    // and no discount.
    ASSERT_EQ(frm.Lines().DataSet()->RecordCount(), 2);
    EXPECT_EQ(frm.Lines().DocumentIdFld->AsInteger(), second);
    EXPECT_DOUBLE_EQ(frm.Lines().SettledFld->AsFloat(), 60);
    EXPECT_DOUBLE_EQ(frm.Lines().dlDisFundFld->AsFloat(), 0);

    // 50 of the first with 5 allowed, all 60 of the second, and an advance of 10.
    TypeCell(frm, 0, frm.Lines().SettledFld, 50);
    TypeCell(frm, 0, frm.Lines().dlDisFundFld, 5);
    frm.edtPrefund1->setText(QStringLiteral("10"));
    // The total is 50 + 60 + 10 = 120. The discount of 5 is not part of it.
    EXPECT_EQ(frm.edtTotal1->text(), QStringLiteral("120.00"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    RSettlement stored;
    stored.Id = frm.Current().Id;
    ASSERT_TRUE(TSettlementBill<S>::Load(stored));
    // The settled amount is 50 + 60 = 110. The first document drops to 100 − 50 − 5 = 45, and the
    // second to 0.
    EXPECT_DOUBLE_EQ(stored.SettledFund, 110);
    EXPECT_DOUBLE_EQ(stored.DisFund, 5);
    EXPECT_DOUBLE_EQ(stored.Prefund, 10);
    EXPECT_EQ(stored.Details.size(), 2);
    EXPECT_DOUBLE_EQ(Gathering(side, first).balance, 45);
    EXPECT_DOUBLE_EQ(Gathering(side, second).balance, 0);

    // Approved, the window is read only and takes no line; unapproved it can change again.
    frm.CheckClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
    EXPECT_FALSE(frm.pnlHeader1->isEnabled());
    // Once approved, the check button's default action becomes unapprove.
    EXPECT_EQ(frm.btnCheck1->defaultAction(), frm.UnChkAction1);
    EXPECT_FALSE(frm.AddSettlement(RSettlementdl{.DocumentId = others}));
    frm.UnChkClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Browse);

    // The second line goes and the advance becomes 30.
    frm.Lines().DataSet()->SetRecNo(1);
    frm.DetailsDeleteClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    frm.edtPrefund1->setText(QStringLiteral("30"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    ASSERT_TRUE(TSettlementBill<S>::Load(stored));
    EXPECT_DOUBLE_EQ(stored.Prefund, 30);
    EXPECT_EQ(stored.Details.size(), 1);
    EXPECT_DOUBLE_EQ(Gathering(side, second).balance, 60);
    // Picking for the saved document, its own lines do not count as settled.
    frm.DetailsAddAction1->trigger();
    // The first document shows 100 here, not 45, because this document's own line is left out of
    // the amount counted as settled.
    EXPECT_EQ(offered(), (QList<std::pair<int, double>>{{first, 100}, {second, 60}}));
    picker->hide();

    // The trail of the first document shows this settlement.
    auto* trail = TSettlementTrailFrm<S>::Open(&frm, first, {});
    EXPECT_EQ(trail->Trail().DataSet()->RecordCount(), 1);
    EXPECT_EQ(trail->lblOpen1->text(), QStringLiteral("45.00"));
    trail->close();

    // The Ok answers the delete confirmation. Both the header table and the lines table end up
    // empty.
    messages.answers << TMsgResult::Ok;
    frm.DropClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Closed);
    EXPECT_EQ(Count(SideOf(side).Settle), 0);
    EXPECT_EQ(Count(SideOf(side).SettleLines), 0);
}

TEST_P(FinanceWindowTest, ReceiptSettlesTwoSalesAndTakesAnAdvance) { SettlementRoundTrip<TSide::Receivable>(); }

TEST_P(FinanceWindowTest, PaymentSettlesTwoPurchasesAndPaysAnAdvance) { SettlementRoundTrip<TSide::Payable>(); }

template <TSide S> void FinanceWindowTest::ShouldRoundTrip() {
    const TSide side = S;
    TShouldBillFrm<S> frm;
    frm.show();
    EXPECT_FALSE(frm.DBGrid1->isVisibleTo(&frm));
    frm.NewClick();
    frm.SaveClick();
    // Only the required-fields prefix is compared. The item caption turns red and nothing is
    // stored.
    EXPECT_TRUE(messages.Last().startsWith(QStringLiteral("\r\n必须填写以下项目: "))) << messages.Last().toStdString();
    EXPECT_EQ(frm.lblItem1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(frm.State(), TDocumentFrm::New);
    EXPECT_EQ(Count(SideOf(side).Should), 0);

    frm.lkpItem1->SelectById(1);
    frm.lkpClient1->SelectById(Partner);
    frm.lkpHandman1->SelectById(1);
    // The second sign button stores the amount as negative, so Sign*Fund reads −30 and then −40
    // after the change.
    frm.rbSign2->setChecked(true);
    frm.edtFund1->setText(QStringLiteral("30"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    const int id = frm.Current().Id;
    // The query multiplies Sign by Fund, so one value checks both the sign and the amount.
    const QString signedFund = QStringLiteral("select Sign*Fund from %1 where Id=%2").arg(SideOf(side).Should).arg(id);
    EXPECT_DOUBLE_EQ(Scalar(signedFund).toDouble(), -30);

    ApproveAndTakeBack(frm, WindowSideOf(side).ShouldTitle);
    frm.edtFund1->setText(QStringLiteral("40"));
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    EXPECT_DOUBLE_EQ(Scalar(signedFund).toDouble(), -40);

    // Another operator may neither delete nor change it.
    SwitchOperator(QStringLiteral("bob"));
    frm.DropClick();
    EXPECT_EQ(messages.Last(), QStringLiteral("对不起, 您不是该单据的编制人,不允许删除."));
    frm.edtFund1->setText(QStringLiteral("50"));
    // A save by another operator is refused with the not-the-preparer message. The state stays
    // Modified with the edit still in the window.
    frm.SaveClick();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n不能改变该单据,因为您不是该单据的编制人."));
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    SwitchOperator(QStringLiteral("sa"), {});
    messages.answers << TMsgResult::Ok;
    // Back as "sa", cancelling after the Ok answer discards the 50 and restores the saved 40.
    frm.CancelClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Browse);
    EXPECT_EQ(frm.edtFund1->text(), QStringLiteral("40"));

    messages.answers << TMsgResult::Ok;
    frm.DropClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Closed);
    EXPECT_EQ(Count(SideOf(side).Should), 0);
}

TEST_P(FinanceWindowTest, OtherReceivableRoundTripWithItsRefusals) { ShouldRoundTrip<TSide::Receivable>(); }

TEST_P(FinanceWindowTest, OtherPayableRoundTripWithItsRefusals) { ShouldRoundTrip<TSide::Payable>(); }

TEST_P(FinanceWindowTest, FacadeOpensTheFinanceDocumentsByBillType) {
    Tmallwm mall;
    for (const char* name : {"ReceiptBillAction1", "PaymentAction1", "ShldinBillAction1", "ShldoutBillAction1",
                             "ShldinFundAction1", "ShldinBookAction1", "ShldoutFundAction1", "ShldoutBookAction1"})
        EXPECT_TRUE(mall.Has(QString::fromLatin1(name))) << name;
    // Nothing of the kind yet: the not-found message with 0, an empty window where New works.
    EXPECT_FALSE(mall.ShowBill(6, nullptr, 0));
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n对不起,找不到单据(0),请刷新检查."));
    // Type 6 left an empty other receivable window. Its New action is still enabled.
    auto* empty = Shown<TShldinBillFrm>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->State(), TDocumentFrm::Closed);
    EXPECT_TRUE(empty->NewAction1->isEnabled());

    // A payable is stored through the Should helper, and a receipt is stored with no lines and
    // only an advance of 5, so the window's total reads 5.00.
    const int should = Should(TSide::Payable, Day, 12);
    RSettlement receipt = Settlement(Day);
    receipt.Prefund1 = 5;
    ASSERT_EQ(Save(TSide::Receivable, receipt), QString());
    EXPECT_TRUE(mall.ShowBill(8, nullptr, receipt.Id));
    ASSERT_NE(Shown<TReceiptBillFrm>(), nullptr);
    EXPECT_EQ(Shown<TReceiptBillFrm>()->Current().Id, receipt.Id);
    EXPECT_EQ(Shown<TReceiptBillFrm>()->edtTotal1->text(), QStringLiteral("5.00"));
    // Type 7 opens the other payable window, and type 9 with no payment stored returns false.
    EXPECT_TRUE(mall.ShowBill(7, nullptr, should));
    EXPECT_EQ(Shown<TShldoutBillFrm>()->Current().Id, should);
    EXPECT_FALSE(mall.ShowBill(9, nullptr, 0)) << "no payment yet";
}

TEST_P(FinanceWindowTest, ReceivablesSummaryAndLedgerShowWhatTheServicesCompute) {
    const TSide side = TSide::Receivable;
    // For the partner, the sale 40 days back falls before the period, and the 15 is an other
    // receivable. Of the sale on Day, 30 was paid at once and 50 is settled by the receipt.
    Trade(side, Day.addDays(-40), 100);
    const int sale = Trade(side, Day, 80, 30);
    Should(side, Day, 15);
    Trade(side, Day, 200, 0, 1, OtherPartner);
    RSettlement receipt = Settlement(Day);
    receipt.Details = {Line(sale, 50)};
    ASSERT_EQ(Save(side, receipt), QString());
    // The period runs from the day before Day to the day after it.
    const QDate first = Day.addDays(-1), last = Day.addDays(1);

    TShldinBookFrm* summary = TShldinBookFrm::ShowSummary(nullptr, {});
    EXPECT_FALSE(summary->DBGrid1->FooterVisible()) << "no sums before the first query";
    summary->dtpBegin1->SetAsDate(first);
    summary->dtpEnd1->SetAsDate(last);
    // Return in the end date runs the query, and the footer sums appear only after that.
    QTest::keyClick(summary->dtpEnd1, Qt::Key_Return); // as "查找"
    EXPECT_TRUE(summary->DBGrid1->FooterVisible());
    // The window's rows are compared in order with the summary service, row by row, on partner,
    // balance and BalanceA.
    const QList<TFundRow> expected = TFundSummary(side).Query({}, first, last);
    TDataSet* rows = summary->Summary().DataSet();
    ASSERT_EQ(rows->RecordCount(), expected.size());
    for (int r = 0; r < rows->RecordCount(); ++r) {
        rows->SetRecNo(r);
        EXPECT_EQ(summary->Summary().PartnerIdFld->AsInteger(), expected[r].ClientId);
        EXPECT_DOUBLE_EQ(summary->Summary().BalanceFundFld->AsFloat(), expected[r].BalanceFund.value_or(0));
        EXPECT_DOUBLE_EQ(summary->Summary().BalanceAFld->AsFloat(), expected[r].BalanceA.value_or(0));
    }
    // The chart values follow the services: 200 for the other partner, and 115 = 100 + 80 − 30 +
    // 15 − 50 for the partner.
    EXPECT_EQ(summary->Chart1->Values(), (QList<double>{200, 115}));
    EXPECT_EQ(summary->Chart1->Categories().value(0), QStringLiteral("客户乙"));

    // A row opens the partner's ledger for the same period.
    ASSERT_TRUE(rows->Locate(QStringLiteral("ClientId"), Partner));
    QList<std::pair<int, int>> opened;
    // The callback records the bill type and id instead of opening a window, and reports success.
    TShldinBookFrm* ledger = TShldinBookFrm::ShowLedger(nullptr, Partner, first, last, [&](int type, QWidget*, int id) {
        opened.append({type, id});
        return true;
    });
    ASSERT_TRUE(ledger->LedgerMode());
    const QList<TLedgerLine> byGoods = TPartnerLedger(side, TPartnerLedger::TDetail::ByGoods).Query(Partner, first, last);
    TDataSet* lines = ledger->GoodsLedger().DataSet();
    ASSERT_EQ(lines->RecordCount(), byGoods.size());
    lines->Last();
    EXPECT_DOUBLE_EQ(ledger->GoodsLedger().BalanceFld->AsFloat(), byGoods.last().BalanceFund);
    // The by-goods ledger ends at the same 115 as the summary.
    EXPECT_DOUBLE_EQ(byGoods.last().BalanceFund, 115);
    ledger->cmbReport1->setCurrentIndex(1);
    const QList<TLedgerLine> byDocument =
        TPartnerLedger(side, TPartnerLedger::TDetail::ByDocument).Query(Partner, first, last);
    TDataSet* statement = ledger->Statement().DataSet();
    ASSERT_EQ(statement->RecordCount(), byDocument.size());
    // The row of type 8, the receipt, is made current, so the open-bill button passes 8 and the
    // receipt's id to the callback.
    ASSERT_TRUE(statement->Locate(QStringLiteral("TypeId"), 8));
    ledger->OpenBillClick();
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{8, receipt.Id}}));
}

TEST_P(FinanceWindowTest, ForeignCurrencyReceiptKeepsLocalAmountsAtItsRate) {
    // The last argument makes this sale a currency sale at a rate of 7.
    const int sale = Trade(TSide::Receivable, Day, 100, 0, 1, Partner, 7);
    TReceiptBillFrm frm;
    frm.show();
    StartSettlement(frm);
    frm.lkpBizhong1->SelectById(Dollar);
    // The activated signal, which a user's choice raises, is emitted by hand. After it, the rate
    // field shows the currency's rate of 7.
    Q_EMIT frm.lkpBizhong1->activated(frm.lkpBizhong1->currentIndex());
    EXPECT_EQ(frm.edtBizhongRate1->text().toDouble(), 7) << "the currency's rate";
    frm.DetailsAddAction1->trigger();
    frm.Picker()->PickCurrent();
    ASSERT_EQ(frm.Lines().DocumentIdFld->AsInteger(), sale);
    frm.edtPrefund1->setText(QStringLiteral("10"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    RSettlement stored;
    stored.Id = frm.Current().Id;
    ASSERT_TRUE(TReceiptBill::Load(stored));
    // Amounts are kept in the currency and in local money at the rate: 100 becomes 700, and the
    // advance of 10 becomes 70.
    EXPECT_DOUBLE_EQ(stored.SettledFund1, 100);
    EXPECT_DOUBLE_EQ(stored.SettledFund, 700);
    EXPECT_DOUBLE_EQ(stored.Prefund1, 10);
    EXPECT_DOUBLE_EQ(stored.Prefund, 70);
}

// A clerk's receipt of three sales: Ctrl+N, the header by Return and the arrow keys, Return in
// the empty grid for the picker, Return to take a sale, Return past the last cell for the next.
TEST_P(FinanceWindowTest, AReceiptSettlingThreeSalesIsEnteredWithoutTheMouse) {
    QList<int> sales;
    for (int i = 0; i < 3; ++i) sales << Trade(TSide::Receivable, Day.addDays(i - 5), 100 + i);
    TReceiptBillFrm frm;
    frm.show();
    frm.activateWindow();
    // The receipt is made the active window so the Key presses reach its focused widget.
    QApplication::setActiveWindow(&frm);
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(frm.State(), TDocumentFrm::New);
    Key(Qt::Key_Return); // the date stays
    ASSERT_EQ(Focus(), frm.lkpClient1);
    // Down through the customers to the one with the sales (the list's order is the engine's).
    for (int i = 0; i < 5 && frm.lkpClient1->SelectedId() != QVariant(Partner); ++i) Key(Qt::Key_Down);
    ASSERT_EQ(frm.lkpClient1->SelectedId().toInt(), Partner);
    // The four Returns pass direction, currency and rate unchanged, ending on the handler.
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Return); // direction, currency, rate as they are
    ASSERT_EQ(Focus(), frm.lkpHandman1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return); // no note
    ASSERT_EQ(Focus(), frm.lkpBank1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.DBGrid1);
    // Each pass moves down as many rows as sales already taken, so the sales are taken in the
    // order they were created. The comparison of the stored ids with sales checks this.
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Return); // empty grid, or past the last cell: the picker
        ASSERT_TRUE(frm.Picker()->isVisible()) << i;
        QApplication::setActiveWindow(frm.Picker());
        for (int down = 0; down < i; ++down) Key(Qt::Key_Down);
        Key(Qt::Key_Return); // take it
        ASSERT_FALSE(frm.Picker()->isVisible()) << i;
        QApplication::setActiveWindow(&frm);
        ASSERT_EQ(frm.Lines().DataSet()->RecordCount(), i + 1);
        ASSERT_EQ(Focus(), frm.DBGrid1);
        Key(Qt::Key_Return); // to the discount
    }
    // Once more, with nothing left to take: Escape leaves the picker and returns to the grid.
    Key(Qt::Key_Return);
    ASSERT_TRUE(frm.Picker()->isVisible());
    QApplication::setActiveWindow(frm.Picker());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(frm.Picker()->isVisible());
    QApplication::setActiveWindow(&frm);
    EXPECT_EQ(frm.Lines().DataSet()->RecordCount(), 3);
    // Ctrl+S saves. The settled total is 100 + 101 + 102 = 303.
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    RSettlement stored;
    stored.Id = frm.Current().Id;
    ASSERT_TRUE(TReceiptBill::Load(stored));
    QList<int> settled;
    for (const RSettlementdl& line : stored.Details) settled << line.DocumentId;
    EXPECT_EQ(settled, sales);
    EXPECT_DOUBLE_EQ(stored.SettledFund, 303);
}

TEST_P(FinanceWindowTest, FinderOpensADocumentAndTheWindowStepsThroughItsList) {
    QList<int> ids;
    for (int i = 0; i < 3; ++i) ids << Should(TSide::Payable, Day.addDays(i - 2), 10 + i);
    TShldoutBillFrm frm;
    frm.show();
    // The cast gives access to the payable finder's date pickers and list.
    auto* finder = static_cast<TShldoutFinderFrm*>(frm.EnsureFinderWindow());
    // Nothing this month: "打开" on the empty list does nothing and the finder stays.
    finder->dtpBegin1->SetAsDate(Day.addDays(30));
    finder->Query();
    ASSERT_TRUE(finder->List().DataSet()->IsEmpty());
    finder->show();
    // Opening on an empty list leaves the finder shown and the window without a document.
    finder->Open();
    EXPECT_TRUE(finder->isVisible());
    EXPECT_EQ(frm.State(), TDocumentFrm::Closed);

    finder->dtpBegin1->SetAsDate(Day.addDays(-10));
    finder->dtpEnd1->SetAsDate(Day.addDays(-1)); // the last of the three is on Day itself
    finder->Query();
    // Only the first two payables fall inside the range.
    ASSERT_EQ(finder->List().DataSet()->RecordCount(), 2);
    finder->Open();
    EXPECT_FALSE(finder->isVisible());
    // The window opens on the list's first row, the older document. Next and Prior then step
    // through the found list rather than all documents.
    EXPECT_EQ(frm.Current().Id, ids[0]);
    frm.NextClick();
    EXPECT_EQ(frm.Current().Id, ids[1]);
    frm.NextClick(); // the list's last row: it stays there
    EXPECT_EQ(frm.Current().Id, ids[1]);
    frm.PriorClick();
    EXPECT_EQ(frm.Current().Id, ids[0]);
}

// Choice 0 is the Monday-to-Sunday week, 1 is the month and 2 is the previous month.
TEST(ShldfundPeriod, WeekMonthAndLastMonthAroundADay) {
    using W = TShldfundFrm<TSide::Receivable>;
    struct Case {
        int choice;
        QDate today, first, last;
    };
    const QList<Case> cases{
        {0, QDate(2026, 12, 13), QDate(2026, 12, 7), QDate(2026, 12, 13)}, // a Sunday: the six days before it too
        {0, QDate(2026, 12, 7), QDate(2026, 12, 7), QDate(2026, 12, 13)},  // a Monday
        {1, QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {2, QDate(2026, 1, 31), QDate(2025, 12, 1), QDate(2025, 12, 31)},  // across the year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // The expected first and last days are compared as one pair.
        EXPECT_EQ(W::PeriodOf(c.choice, c.today), std::make_pair(c.first, c.last));
    }
}

// The month's figures are set up for both sides, and each account window is read by its captions.
TEST_P(FinanceWindowTest, AccountWindowShowsThePartnersFiguresOfThisMonth) {
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    FOR_EACH_SIDE {
        Trade(side, monthStart.addDays(-3), 40);
        const int trade = Trade(side, today, 100);
        Trade(side, today, 10, 0, 2); // a return
        Should(side, today, 5);
        RSettlement money = Settlement(today);
        money.Details = {Line(trade, 30, 2)};
        money.Prefund1 = 7;
        ASSERT_EQ(Save(side, money), QString());

        auto* frm = side == TSide::Receivable
                        ? static_cast<TaFrm*>(TShldfundFrm<TSide::Receivable>::Open(nullptr, Partner, "A", {}))
                        : static_cast<TaFrm*>(TShldfundFrm<TSide::Payable>::Open(nullptr, Partner, "A", {}));
        auto text = [frm](const QString& label) {
            // The figure beside its caption.
            for (QLabel* caption : frm->findChildren<QLabel*>())
                if (caption->text() == label) {
                    // The figures sit in the grid that is the first item of the window's layout.
                    // The figure is in column 1 of the same row as its caption.
                    auto* grid = static_cast<QGridLayout*>(frm->layout()->itemAt(0)->layout());
                    int row = 0, column = 0, rs = 0, cs = 0;
                    grid->getItemPosition(grid->indexOf(caption), &row, &column, &rs, &cs);
                    return static_cast<QLabel*>(grid->itemAtPosition(row, 1)->widget())->text();
                }
            // When no caption matches, a marker string is returned so the failed comparison shows
            // which caption was missing.
            return QStringLiteral("(none)");
        };
        const TFinanceWindowSide& w = WindowSideOf(side);
        EXPECT_EQ(text(QStringLiteral("期初金额")), "40.00");
        EXPECT_EQ(text(w.AccountLabels[0]), "88.00"); // 100 - 10 returned - 2 allowed
        EXPECT_EQ(text(w.AccountLabels[1]), "30.00");
        EXPECT_EQ(text(w.AccountLabels[2]), "7.00");
        EXPECT_EQ(text(w.AccountLabels[3]), "5.00");
        // 40 + 100 - 10 + 5 - 30 - 2, less the advance of 7
        EXPECT_EQ(text(QStringLiteral("期末余额")), "96.00");
        EXPECT_EQ(text(QStringLiteral("截止今天")), "96.00");
        frm->close();
    }
}
