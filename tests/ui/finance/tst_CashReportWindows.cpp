// The account balance, account ledger and expense query windows against the services they
// show, on the cash test's accounts: their figures and footers, and the documents they open.

#include "finance/CashFixture.h"

#include "core/Errors.h"
#include "finance/TBankBook.h"
#include "finance/TBankFundCalc.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/finance/TBankBookFrm.h"
#include "ui/finance/TBankFundSetFrm.h"
#include "ui/finance/TOutlayListFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/shell/Tmallwm.h"
#include "ui/support/EscapeKeys.h"
#include "ui/support/FirstTemplate.h"
#include "WindowsOnScreen.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTest>

namespace {

// All of the fixture's documents are dated relative to this day, which is why the ledger and
// expense periods below are written as offsets from it.
const QDate Day(2026, 3, 10);

// The grid's menu entry with that caption, triggered.
void Trigger(TqyDBGrid* grid, const QString& caption) {
    for (QAction* a : grid->PopupMenuQy->actions())
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no menu entry " << caption.toStdString();
}


} // namespace

class CashReportWindowTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        // If the base setup skipped the test, no documents are written.
        if (IsSkipped()) return;
        // Keeps the ids so the tests can compare what the windows open. The income of 7 at forty
        // days lies outside the periods queried later, but it still counts in the account
        // balances.
        income = Income(Day, Cash, 30);
        outlay = Outlay(Day, Bank, 12.5);
        transfer = Transfer(Day.addDays(1), Cash, Bank, 200);
        Income(Day.addDays(40), Cash, 7); // after the period
    }
    void TearDown() override {
        // Windows opened by ShowNew, ShowFor or the menu are deleted before the base teardown
        // runs.
        DeleteTopLevelWindows();
        CashTest::TearDown();
    }

    // Records the documents a window opens through the facade.
    TShowBill Recorder() {
        // Every document-open request is recorded as a (bill type, id) pair and reported as
        // success, so no real window opens.
        return [this](int type, QWidget*, int id) {
            opened.append({type, id});
            return true;
        };
    }

    int income = 0, outlay = 0, transfer = 0;
    QList<std::pair<int, int>> opened;
};

INSTANTIATE_DB_TEST(CashReportWindowTest);

TEST_P(CashReportWindowTest, AccountBalancesShowWhatTheServiceComputes) {
    TBankFundSetFrm* frm = TBankFundSetFrm::ShowNew(nullptr, Recorder());
    EXPECT_FALSE(frm->DBGrid1->FooterVisible()) << "no sum before the first query";
    // Pressing Return in the name edit runs the query, which is why the footer only appears
    // afterwards.
    QTest::keyClick(frm->edtName1, Qt::Key_Return); // as "查找"
    EXPECT_TRUE(frm->DBGrid1->FooterVisible());
    EXPECT_TRUE(frm->lblTime1->text().startsWith(QStringLiteral("用时 ")));

    // An independent calculation provides the reference figures, compared row by row against the
    // window's own set.
    TBankFundCalc calc;
    calc.Calc();
    TBankFundSet& funds = frm->Funds();
    TDataSet* rows = funds.DataSet();
    ASSERT_EQ(rows->RecordCount(), 3);
    double sum = 0;
    for (int r = 0; r < rows->RecordCount(); ++r) {
        rows->SetRecNo(r);
        EXPECT_DOUBLE_EQ(funds.BalanceFundFld->AsFloat(), calc.Fetch(funds.BankIdFld->AsInteger()));
        sum += funds.BalanceFundFld->AsFloat();
    }
    // Cash: 1000 + 30 + 7 - 200 = 837. Bank: 500 - 12.5 + 200 = 687.5. The transfer counts on both
    // accounts.
    EXPECT_DOUBLE_EQ(calc.Fetch(Cash), 1000 + 30 + 7 - 200);
    EXPECT_DOUBLE_EQ(calc.Fetch(Bank), 500 - 12.5 + 200);
    // The footer may group thousands with commas, so these are removed before conversion.
    EXPECT_DOUBLE_EQ(frm->DBGrid1->FooterText(funds.BalanceFundFld).remove(u',').toDouble(), sum);

    // The filter keeps the accounts whose name contains it; "重置" empties it.
    frm->edtName1->setText(QStringLiteral("银行"));
    frm->Query();
    // Only the bank account's name contains "银行", so one row remains and the current row is Bank.
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(funds.BankIdFld->AsInteger(), Bank);
    frm->btnReset1->click();
    EXPECT_TRUE(frm->edtName1->text().isEmpty());

    // Return on a row ("查阅明细") opens the account's ledger of this month, queried: its opening
    // line carries the balance, and its documents open through the same facade.
    QTest::keyClick(frm->DBGrid1, Qt::Key_Return);
    auto* book = Shown<TBankBookFrm>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->lkpBank1->SelectedId().toInt(), Bank);
    TDataSet* lines = book->Book().DataSet();
    ASSERT_GE(lines->RecordCount(), 1);
    lines->First();
    EXPECT_EQ(book->Book().BriefFld->AsString(), QStringLiteral("结存"));
    // The opening balance equals Bank's full total of 687.5 worked out above.
    EXPECT_DOUBLE_EQ(book->Book().BalanceFld->AsFloat(), 687.5);
}

TEST_P(CashReportWindowTest, AccountLedgerShowsWhatTheServiceComputesAndOpensItsDocuments) {
    {
        // The block destroys the unqueried window before the menu's window is created.
        TBankBookFrm unqueried(nullptr, {});
        EXPECT_FALSE(unqueried.DBGrid1->FooterVisible()) << "no sums before the first query";
    }
    // From the menu: the last account, queried at once.
    TBankBookFrm* frm = TBankBookFrm::ShowFor(nullptr, -1, Recorder());
    EXPECT_EQ(frm->lkpBank1->SelectedId().toInt(), DollarAccount);
    EXPECT_TRUE(frm->DBGrid1->FooterVisible());

    // A period from the day before to the day after takes in the income and the transfer but not
    // the later income of 7.
    const QDate first = Day.addDays(-1), last = Day.addDays(1);
    frm->lkpBank1->SelectById(Cash);
    frm->dtpBegin1->SetAsDate(first);
    frm->dtpEnd1->SetAsDate(last);
    frm->btnQuery1->click();
    TBankBook expected;
    expected.Query(Cash, first, last);
    TBankBook& book = frm->Book();
    TDataSet* lines = book.DataSet();
    ASSERT_EQ(lines->RecordCount(), expected.DataSet()->RecordCount());
    ASSERT_EQ(lines->RecordCount(), 3); // the opening, the income, the transfer out
    double in = 0, out = 0;
    for (int r = 0; r < lines->RecordCount(); ++r) {
        lines->SetRecNo(r);
        expected.DataSet()->SetRecNo(r);
        EXPECT_EQ(book.BillIdFld->AsInteger(), expected.BillIdFld->AsInteger());
        EXPECT_DOUBLE_EQ(book.BalanceFld->AsFloat(), expected.BalanceFld->AsFloat());
        in += book.InFundFld->AsFloat();
        out += book.OutFundFld->AsFloat();
    }
    // After the loop the current line is the last one, whose running balance is 1000 + 30 - 200 =
    // 830.
    EXPECT_DOUBLE_EQ(book.BalanceFld->AsFloat(), 1000 + 30 - 200);
    EXPECT_DOUBLE_EQ(frm->DBGrid1->FooterText(book.InFundFld).toDouble(), in);
    EXPECT_DOUBLE_EQ(frm->DBGrid1->FooterText(book.OutFundFld).toDouble(), out);
    EXPECT_DOUBLE_EQ(out, 200);

    // A line opens its document by bill type; the opening line opens nothing; the menu opens
    // the cash windows at their newest documents (Id 0).
    lines->First();
    frm->OpenBillClick();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(lines->Locate(QStringLiteral("TypeId"), 12));
    Trigger(frm->DBGrid1, QStringLiteral("调出单据"));
    ASSERT_TRUE(lines->Locate(QStringLiteral("TypeId"), 10));
    QTest::keyClick(frm->DBGrid1, Qt::Key_Return);
    for (const char* caption : {"其它收入", "费用开支", "存取款"}) Trigger(frm->DBGrid1, QString::fromUtf8(caption));
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{12, transfer}, {10, income}, {10, 0}, {11, 0}, {12, 0}}));
}

TEST_P(CashReportWindowTest, AccountLedgerPrintsWithTheDefaultTemplateOfItsGroup) {
    // The default templates are inserted so that LoadFirstTemplate finds a template for the
    // ledger's report group.
    InsertDefaultTemplates(Database);
    TBankBookFrm frm(nullptr, {});
    frm.lkpBank1->SelectById(Bank);
    frm.dtpBegin1->SetAsDate(Day);
    frm.dtpEnd1->SetAsDate(Day);
    frm.Query();
    TProjRep report;
    LoadFirstTemplate(report, TBankBookFrm::ReportGroup);
    frm.FillReport(report);
    // The prepared report's texts are joined with spaces so each expected string can be found with
    // one contains call.
    const QString texts = report.Prepare().Texts().join(u' ');
    for (const char* shown : {"现金银行对账单", "工商银行", "2026-03-10 至 2026-03-10", "房租"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
}

TEST_P(CashReportWindowTest, ExpenseQueryFindsByItsConditionsAndOpensTheExpense) {
    // Besides the fixture's 12.5 from the bank on the day: 40 in cash the next day for the
    // customer, handled by 李四; 5 in cash for water forty days before.
    Database.Execute(QStringLiteral("insert into employee (Id, Name) values (2, '李四')"));
    // Item 2 and employee 2 exist only so the item and handler lists have something to choose in
    // the cases below.
    Database.Execute(QStringLiteral("insert into fn_outlay_item (Id, Name) values (2, '水电')"));
    const int forCustomer = Outlay(Day.addDays(1), Cash, 40);
    Database.Execute(QStringLiteral("update fn_outlay set ClientId=:c, HandmanId=2 where Id=:id"),
                     {DBParam("c", Partner), DBParam("id", forCustomer)});
    const int water = Outlay(Day.addDays(-40), Cash, 5);
    Database.Execute(QStringLiteral("update fn_outlay set ItemId=2 where Id=:id"), {DBParam("id", water)});

    TOutlayListFrm* frm = TOutlayListFrm::ShowNew(nullptr, Recorder());
    EXPECT_FALSE(frm->DBGrid1->FooterVisible()) << "no sum before the first query";
    // The customer list reads from the client table.
    EXPECT_EQ(frm->lkpClient1->Table(), TLookupTable::Client) << "the expense names a customer";
    frm->dtpBegin1->SetAsDate(Day);
    frm->dtpEnd1->SetAsDate(Day.addDays(1));
    // Return on a lookup list runs the query, as the "查找" button does.
    QTest::keyClick(frm->lkpClient1, Qt::Key_Return); // a chosen list runs "查找"
    EXPECT_TRUE(frm->DBGrid1->FooterVisible());
    TOutlaySet expected;
    // The reference set uses the same two dates: 12.5 on the day and 40 on the next, giving the
    // footer's 52.5.
    expected.Where().BizDate1Fld->SetValue(QDateTime(Day, {}));
    expected.Where().BizDate2Fld->SetValue(QDateTime(Day.addDays(1), {}));
    expected.Query();
    TOutlaySet& list = frm->List();
    ASSERT_EQ(list.DataSet()->RecordCount(), expected.DataSet()->RecordCount());
    for (int r = 0; r < list.DataSet()->RecordCount(); ++r) {
        list.DataSet()->SetRecNo(r);
        expected.DataSet()->SetRecNo(r);
        EXPECT_EQ(list.IdFld->AsInteger(), expected.IdFld->AsInteger());
        EXPECT_DOUBLE_EQ(list.FundFld->AsFloat(), expected.FundFld->AsFloat());
    }
    EXPECT_DOUBLE_EQ(frm->DBGrid1->FooterText(list.FundFld).remove(u',').toDouble(), 52.5);

    // Each list narrows what the cleared conditions (every expense) show.
    struct Case {
        const char* what;
        std::function<void()> choose;
        QList<int> ids;
    };
    const QList<Case> cases{
        {"none", [] {}, {water, outlay, forCustomer}},
        {"item", [&] { frm->lkpItem1->SelectById(2); }, {water}},
        {"handler", [&] { frm->lkpHandman1->SelectById(2); }, {forCustomer}},
        {"customer", [&] { frm->lkpClient1->SelectById(Partner); }, {forCustomer}},
        {"until the day", [&] { frm->dtpEnd1->SetAsDate(Day); }, {water, outlay}},
    };
    // Reset clears every condition, and the test checks this through the now-null begin date. Then
    // one condition is set. With none, all three expenses come back in date order: water (forty
    // days before), outlay, forCustomer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm->btnReset1->click();
        EXPECT_TRUE(frm->dtpBegin1->AsDate().isNull());
        c.choose();
        frm->Query();
        QList<int> ids;
        for (int r = 0; r < list.DataSet()->RecordCount(); ++r) {
            list.DataSet()->SetRecNo(r);
            ids << list.IdFld->AsInteger();
        }
        EXPECT_EQ(ids, c.ids);
    }

    // A row opens its expense document.
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("Id"), water));
    Trigger(frm->DBGrid1, QStringLiteral("调出单据"));
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{11, water}}));
}

TEST_P(CashReportWindowTest, TheMenuOpensEachWindowAndTheBalancesNeedTheirRight) {
    Tmallwm mall;
    // Each name must be a known action; Operation returns a callable that is run with no parent
    // widget.
    for (const char* name : {"BankFundAction1", "BankBookAction1", "OutlayFindAction1"}) {
        ASSERT_TRUE(mall.Has(QString::fromLatin1(name))) << name;
        mall.Operation(QString::fromLatin1(name))(nullptr);
    }
    EXPECT_NE(Shown<TBankFundSetFrm>(), nullptr);
    EXPECT_NE(Shown<TOutlayListFrm>(), nullptr);
    ASSERT_NE(Shown<TBankBookFrm>(), nullptr);
    // Opened from the menu, the ledger starts on the last account.
    EXPECT_EQ(Shown<TBankBookFrm>()->lkpBank1->SelectedId().toInt(), DollarAccount) << "the last account";
    DeleteTopLevelWindows();

    // Without right 31 neither balance window opens; the expense query needs none.
    SwitchOperator(QStringLiteral("bob"));
    EXPECT_THROW(mall.Operation(QStringLiteral("BankFundAction1"))(nullptr), EAbort);
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(31).")));
    EXPECT_THROW(mall.Operation(QStringLiteral("BankBookAction1"))(nullptr), EAbort);
    mall.Operation(QStringLiteral("OutlayFindAction1"))(nullptr);
    EXPECT_EQ(Shown<TBankFundSetFrm>(), nullptr);
    EXPECT_EQ(Shown<TBankBookFrm>(), nullptr);
    EXPECT_NE(Shown<TOutlayListFrm>(), nullptr);
}

TEST_P(CashReportWindowTest, EscapeClosesTheReportWindowsOnceAnOpenListOrCalendarIsShut) {
    {
        SCOPED_TRACE("expense query");
        TOutlayListFrm* frm = TOutlayListFrm::ShowNew(nullptr, Recorder());
        // The helper is given the window, one list and one date picker to check that Escape shuts
        // an open popup before it closes the window.
        ExpectEscapeShutsAPopupThenTheWindow(frm, frm->lkpItem1, frm->dtpBegin1);
    }
    {
        SCOPED_TRACE("account ledger");
        auto* frm = new TBankBookFrm(nullptr, Recorder());
        ExpectEscapeShutsAPopupThenTheWindow(frm, frm->lkpBank1, frm->dtpBegin1);
    }
}

TEST_P(CashReportWindowTest, TabLeavesADatePickerForTheNextCondition) {
    TOutlayListFrm* frm = TOutlayListFrm::ShowNew(nullptr, Recorder());
    // The window must be active so that Key reaches the focused widget.
    QApplication::setActiveWindow(frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    frm->dtpBegin1->setFocus(Qt::TabFocusReason);
    // Tab leaves the begin-date picker for the end date rather than moving between the picker's
    // parts; Shift+Backtab goes back the same way.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), frm->dtpEnd1) << FocusName().toStdString();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), frm->lkpItem1) << FocusName().toStdString();
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), frm->dtpEnd1) << FocusName().toStdString();
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), frm->dtpBegin1) << FocusName().toStdString();
    // The parts still take typing: a whole date typed over the first.
    Type(QStringLiteral("20260301"));
    EXPECT_EQ(frm->dtpBegin1->AsDate().toDate(), QDate(2026, 3, 1));
    frm->close();
}

TEST_P(CashReportWindowTest, ExpenseQueryShowsThePreparationAndApprovalTimesWhole) {
    // Wide digits, and the selected row drawn in bold: the widest a time gets.
    const QDateTime time(Day, QTime(18, 58, 58));
    Database.Execute(QStringLiteral("update fn_outlay set BillTime=:t, CheckTime=:t where Id=:id"),
                     {DBParam("t", time), DBParam("id", outlay)});
    TOutlayListFrm* frm = TOutlayListFrm::ShowNew(nullptr, Recorder());
    frm->dtpBegin1->SetAsDate(Day);
    frm->dtpEnd1->SetAsDate(Day);
    frm->Query();
    TOutlaySet& list = frm->List();
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("Id"), outlay));
    TqyDBGrid* grid = frm->DBGrid1;
    QFont bold = grid->font();
    bold.setBold(true);
    // The cell's text sits between the style's focus-frame margins, left of the grid line.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    for (const TField* f : {list.BillTimeFld, list.CheckTimeFld}) {
        SCOPED_TRACE(f->FieldName.toStdString());
        const int column = grid->ColumnOf(f);
        // The text is read from the model at the located row, so it is the string actually drawn
        // in the cell.
        const QString shown = grid->model()->index(list.DataSet()->RecNo(), column).data().toString();
        EXPECT_EQ(shown, QStringLiteral("2026-03-10 18:58:58"));
        // The column must fit the time in both the normal and the bold font, so the selected row
        // is not cut off either.
        for (const QFont& font : {grid->font(), bold})
            EXPECT_GE(grid->ColumnWidth(column), QFontMetrics(font).horizontalAdvance(shown) + margins);
    }
    frm->close();
}
