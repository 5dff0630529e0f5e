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
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "WindowsOnScreen.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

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

// The first template of the report group, loaded.
void LoadDefault(TProjRep& report, int group) {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select min(Id) from report where GrpId=:g"), {DBParam("g", group)});
    ASSERT_TRUE(q.next() && !q.value(0).isNull()) << group;
    report.Load(q.value(0).toInt());
}

} // namespace

class CashReportWindowTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        if (IsSkipped()) return;
        income = Income(Day, Cash, 30);
        outlay = Outlay(Day, Bank, 12.5);
        transfer = Transfer(Day.addDays(1), Cash, Bank, 200);
        Income(Day.addDays(40), Cash, 7); // after the period
    }
    void TearDown() override {
        DeleteTopLevelWindows();
        CashTest::TearDown();
    }

    // Records the documents a window opens through the facade.
    TShowBill Recorder() {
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
    QTest::keyClick(frm->edtName1, Qt::Key_Return); // as "查找"
    EXPECT_TRUE(frm->DBGrid1->FooterVisible());
    EXPECT_TRUE(frm->lblTime1->text().startsWith(QStringLiteral("用时 ")));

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
    EXPECT_DOUBLE_EQ(calc.Fetch(Cash), 1000 + 30 + 7 - 200);
    EXPECT_DOUBLE_EQ(calc.Fetch(Bank), 500 - 12.5 + 200);
    EXPECT_DOUBLE_EQ(frm->DBGrid1->FooterText(funds.BalanceFundFld).remove(u',').toDouble(), sum);

    // The filter keeps the accounts whose name contains it; "重置" empties it.
    frm->edtName1->setText(QStringLiteral("银行"));
    frm->Query();
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(funds.BankIdFld->AsInteger(), Bank);
    frm->btnReset1->click();
    EXPECT_TRUE(frm->edtName1->text().isEmpty());

    // "查阅明细" opens the account's ledger of this month, queried: its opening line carries the
    // balance, and its documents open through the same facade.
    Trigger(frm->DBGrid1, QStringLiteral("查阅明细"));
    auto* book = Shown<TBankBookFrm>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->lkpBank1->SelectedId().toInt(), Bank);
    TDataSet* lines = book->Book().DataSet();
    ASSERT_GE(lines->RecordCount(), 1);
    lines->First();
    EXPECT_EQ(book->Book().BriefFld->AsString(), QStringLiteral("结存"));
    EXPECT_DOUBLE_EQ(book->Book().BalanceFld->AsFloat(), 687.5);
}

TEST_P(CashReportWindowTest, AccountLedgerShowsWhatTheServiceComputesAndOpensItsDocuments) {
    {
        TBankBookFrm unqueried(nullptr, {});
        EXPECT_FALSE(unqueried.DBGrid1->FooterVisible()) << "no sums before the first query";
    }
    // From the menu: the last account, queried at once.
    TBankBookFrm* frm = TBankBookFrm::ShowFor(nullptr, -1, Recorder());
    EXPECT_EQ(frm->lkpBank1->SelectedId().toInt(), DollarAccount);
    EXPECT_TRUE(frm->DBGrid1->FooterVisible());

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
    frm->OpenBillClick();
    for (const char* caption : {"其它收入", "费用开支", "存取款"}) Trigger(frm->DBGrid1, QString::fromUtf8(caption));
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{12, transfer}, {10, income}, {10, 0}, {11, 0}, {12, 0}}));

    // Without the right the window does not open.
    SwitchOperator(QStringLiteral("bob"));
    EXPECT_THROW(TBankBookFrm::ShowFor(nullptr, Cash, {}), EAbort);
}

TEST_P(CashReportWindowTest, AccountLedgerPrintsWithTheDefaultTemplateOfItsGroup) {
    InsertDefaultTemplates(Database);
    TBankBookFrm frm(nullptr, {});
    frm.lkpBank1->SelectById(Bank);
    frm.dtpBegin1->SetAsDate(Day);
    frm.dtpEnd1->SetAsDate(Day);
    frm.Query();
    TProjRep report;
    LoadDefault(report, TBankBookFrm::ReportGroup);
    frm.FillReport(report);
    const QString texts = report.Prepare().Texts().join(u' ');
    for (const char* shown : {"现金银行对账单", "工商银行", "2026-03-10 至 2026-03-10", "房租"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
}
