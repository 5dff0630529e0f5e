// The purchase and sale windows driven as a user would: states, checks, messages, lines and a
// full round trip through the database.

#include "trade/TradeFixture.h"

#include "core/Errors.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TSetModel.h"
#include "data/TWareSet.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TReportExport.h"
#include "documents/DocumentStockCheck.h"
#include "stock/TStockByHouse.h"
#include "stock/TWareQtyCalc.h"
#include "ui/support/KeyboardInput.h"
#include "ui/support/PdfBillPrinter.h"
#include "ui/trade/TBuyBillwmFrm.h"
#include "ui/trade/TSaleBillwmFrm.h"
#include "ui/documents/TStockNotEnoughDlgFrm.h"
#include "ui/masterdata/TWarePickerFrm.h"
#include "ui/stock/TWarePropFrm.h"
#include "ui/shell/Tmallwm.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A goods row by Id, in the form the picker hands to PickWare.
RWare Ware(int id) {
    TWareSet wares;
    wares.OpenById(id);
    return wares.AsData();
}

// SelectById by another name; -1 leaves nothing selected, which the missing-field test relies on.
void Select(TComboBox* combo, int id) { combo->SelectById(id); }

// Types a value into a cell of the line grid as the cell editor would.
void TypeCell(TBillwmFrm* frm, int row, const char* field, const QVariant& value) {
    // ASSERT inside a void helper only leaves the helper: the failure is recorded and the calling
    // test goes on. A column of -1 means the grid does not show the field.
    TSetModel* model = frm->DBGrid1->SetModel();
    const int column = model->ColumnOf(frm->DBGrid1->DataSet()->FieldByName(QString::fromLatin1(field)));
    ASSERT_GE(column, 0) << field;
    ASSERT_TRUE(model->setData(model->index(row, column), value, Qt::EditRole)) << field;
}

QVariant Cell(TBillwmFrm* frm, int row, const char* field) {
    // Reads the line dataset directly by row and field index, so it sees what the window stores
    // rather than what the grid displays.
    TDataSet* ds = frm->DBGrid1->DataSet();
    return ds->CellValue(row, ds->FieldByName(QString::fromLatin1(field))->Index());
}

// Type, supplier or customer, warehouse, person and the first currency.
void FillHeader(TBillwmFrm* frm) {
    // Every lookup takes Id 1 and the rate 1; tests that need another currency choose it
    // afterwards.
    Select(frm->lkpType1, 1);
    Select(frm->lkpPartner1, 1);
    Select(frm->lkpHouse1, 1);
    Select(frm->lkpPerson1, 1);
    Select(frm->lkpBizhong1, 1);
    frm->edtBizhongRate1->setText(QStringLiteral("1"));
}

// A new document with one line per goods item and quantity.
void EnterLines(TBillwmFrm* frm, const QList<std::pair<int, double>>& lines) {
    // PickWare appends, so the new line is the last row and its quantity is typed there; a
    // repeated item gets a row of its own, which the duplicate checks rely on.
    for (const auto& [ware, qty] : lines) {
        frm->PickWare(Ware(ware));
        TypeCell(frm, frm->DBGrid1->DataSet()->RecordCount() - 1, "Qty", qty);
    }
}

class BillWindowTest : public TradeTest {
protected:
    void SetUp() override {
        // Skipped instances return before touching the database; currency 2 at 7.1 drives the
        // foreign-currency cases, e.g. a price of 10 becomes 71 in local money.
        TradeTest::SetUp();
        if (IsSkipped()) return;
        Database.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (2, '美元', 7.1)"));
    }
    void TearDown() override {
        // The print and negative-stock hooks capture this fixture's members and test locals, so
        // they are cleared before the base teardown.
        SetBillPrinter(nullptr);
        SetNegativeStockView(nullptr);
        TradeTest::TearDown();
    }

    // Makes Print write the first template of the group with the window's data to bill.pdf.
    void PrintsToPdf() {
        // The default templates supply the report rows PrintBillsToPdf looks up by group; without
        // them its lookup finds no row and fails.
        InsertDefaultTemplates(Database);
        pdf = dir.filePath(QStringLiteral("bill.pdf"));
        // printedGroup receives the report group Print asked for: 1 for purchases and 2 for sales
        // in the tests below.
        PrintBillsToPdf(pdf, &printedGroup);
    }
    // The PDF lives in this temporary folder and is removed with the fixture.
    QTemporaryDir dir;
    QString pdf;
    int printedGroup = 0;

    // Saves a purchase of the goods items (quantity 2 each, price 10) through a window.
    int SavedPurchase(const QList<int>& wares) {
        // Quantity 2 at price 10 on each line gives 20.00 per line; a failed save is recorded with
        // its message, and the Id returned is whatever Current() holds then.
        TBuyBillwmFrm frm;
        frm.NewClick();
        FillHeader(&frm);
        for (int w : wares) {
            frm.PickWare(Ware(w));
            const int row = frm.DBGrid1->DataSet()->RecordCount() - 1;
            TypeCell(&frm, row, "Qty", 2);
            TypeCell(&frm, row, "Price1", 10);
        }
        frm.SaveClick();
        EXPECT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
        return frm.Current().Id;
    }
};

} // namespace

INSTANTIATE_DB_TEST(BillWindowTest);

TEST_P(BillWindowTest, OpeningOnAnEmptyDatabaseShowsNotFoundWithZeroAndAnEmptyClosedWindow) {
    TBuyBillwmFrm* frm = nullptr;
    // Id 0 on an empty database reports not found and returns false, yet still hands back the
    // window through the last argument; unique_ptr takes ownership so it is deleted.
    EXPECT_FALSE(TBuyBillwmFrm::Open(nullptr, 0, &frm));
    std::unique_ptr<TBuyBillwmFrm> owned(frm);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("\r\n对不起,找不到单据(0),请刷新检查.")});
    // The window falls back to Closed: an empty read-only grid, no warehouse, but New still
    // available.
    EXPECT_EQ(frm->State(), TBillwmFrm::Closed);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("采购单 - 关闭"));
    EXPECT_EQ(frm->DBGrid1->DataSet()->RecordCount(), 0);
    EXPECT_EQ(frm->lkpHouse1->currentIndex(), -1);
    EXPECT_TRUE(frm->DBGrid1->ReadOnly());
    EXPECT_TRUE(frm->NewAction1->isEnabled());
}

TEST_P(BillWindowTest, SaleWindowOpensOnlyWithRightSeventeen) {
    auto saleWindows = [] {
        int n = 0;
        // Counts sale windows among the top-level widgets, so a window left behind by the refused
        // open would show in the difference.
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TSaleBillwmFrm*>(w) != nullptr;
        return n;
    };
    const int before = saleWindows();
    // The clerk holds only right 16, not 17.
    SwitchOperator(QStringLiteral("clerk"), QStringLiteral(",16,"));
    EXPECT_THROW(TSaleBillwmFrm::Open(nullptr, 0), EAbort);
    EXPECT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(saleWindows(), before);
    // The purchase window needs no right.
    TBuyBillwmFrm* frm = nullptr;
    // Only that a purchase window comes back is checked, not the return value.
    TBuyBillwmFrm::Open(nullptr, 0, &frm);
    std::unique_ptr<TBuyBillwmFrm> owned(frm);
    EXPECT_NE(frm, nullptr);
}

TEST_P(BillWindowTest, ActionsFollowTheEnableTableOfEachState) {
    const int id = SavedPurchase({1});
    TBuyBillwmFrm frm;
    struct Row {
        QAction* action;
        QList<bool> on; // states 0..4
    };
    // Each action's enabled flag per state, indexed by the numeric State() value, so the table
    // follows the order of the state enum.
    const QList<Row> table{{frm.SaveAction1, {1, 1, 0, 0, 0}},   {frm.CancelAction1, {1, 1, 0, 0, 0}},
                           {frm.CopyAction1, {0, 0, 1, 0, 1}},   {frm.DropAction1, {0, 0, 1, 0, 0}},
                           {frm.CheckAction1, {0, 0, 1, 0, 0}},  {frm.UnChkAction1, {0, 0, 0, 0, 1}},
                           {frm.NewAction1, {0, 0, 1, 1, 1}},    {frm.PriorAction1, {0, 0, 1, 1, 1}},
                           {frm.NextAction1, {0, 0, 1, 1, 1}},   {frm.FindAction1, {0, 0, 1, 1, 1}},
                           {frm.PrintAction1, {0, 0, 1, 0, 1}},  {frm.DetailsAddAction1, {1, 1, 1, 0, 0}},
                           {frm.DetailsDeleteAction1, {1, 1, 1, 0, 0}}};
    // Besides the actions, the title carries StateWord, the check button switches to un-approve in
    // state 4, and grid and header editability split at states 3 and 2.
    auto expectState = [&](int state) {
        ASSERT_EQ(frm.State(), state);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("采购单 - %1").arg(TBillwmFrm::StateWord(state)));
        for (const Row& row : table)
            EXPECT_EQ(row.action->isEnabled(), row.on[state])
                << row.action->objectName().toStdString() << " in state " << state;
        EXPECT_EQ(frm.btnCheck1->defaultAction(), state == 4 ? frm.UnChkAction1 : frm.CheckAction1);
        EXPECT_EQ(frm.DBGrid1->ReadOnly(), state >= 3);
        EXPECT_EQ(frm.pnlHeader1->isEnabled(), state <= 2);
        EXPECT_EQ(frm.btnPartner1->isEnabled(), state <= 2); // "..." picks nothing into a closed or approved bill
        EXPECT_EQ(frm.edtNote1->isEnabled(), state <= 2);
        EXPECT_EQ(frm.dtpDate1->isEnabled(), state <= 2);
    };
    // The walk: Closed, then a loaded document in Browse, an edited note makes it Modified, a save
    // returns to Browse, approval, then New.
    expectState(TBillwmFrm::Closed);
    ASSERT_TRUE(frm.LoadBill(id));
    expectState(TBillwmFrm::Browse);
    frm.edtNote1->setText(QStringLiteral("改一下"));
    expectState(TBillwmFrm::Modified);
    frm.SaveClick();
    expectState(TBillwmFrm::Browse);
    frm.CheckClick();
    expectState(TBillwmFrm::Approved);
    frm.NewClick();
    expectState(TBillwmFrm::New);
}

TEST_P(BillWindowTest, SaveNamesEveryMissingRequiredFieldInOrderAndFocusesTheFirst) {
    TBuyBillwmFrm frm;
    frm.show();
    frm.NewClick();
    // Only the warehouse is chosen: the message names the three still-empty required fields in a
    // fixed order, and the document stays New.
    Select(frm.lkpType1, -1);
    Select(frm.lkpHouse1, 1);
    frm.SaveClick();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n必须填写以下项目: 类型, 供货, 采购"));
    // The label of the first missing field turns red; the chosen warehouse's label does not.
    EXPECT_EQ(frm.lblType1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(frm.lblHouse1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(frm.State(), TBillwmFrm::New);
    EXPECT_EQ(Count(QStringLiteral("buy")), 0);
}

TEST_P(BillWindowTest, SaveCollectsEveryLineProblemIntoOneMessage) {
    struct Case {
        const char* name;
        QList<std::pair<int, double>> lines;
        QString message;
    };
    // One message per case holds every problem, joined by \r\n; lines count from 1, and a repeat
    // names the first line and the later one.
    const QList<Case> cases{
        {"no lines", {}, QStringLiteral("\r\n明细不能为空,至少需要添加一条记录")},
        {"lines 1 and 3 repeat an item",
         {{1, 1}, {2, 1}, {1, 1}},
         QStringLiteral("\r\n明细第 1 行与第 3 行的记录重复")},
        {"a quantity of zero and a repeat",
         {{1, 0}, {1, 2}},
         QStringLiteral("\r\n明细第 1 行数量必须大于0\r\n明细第 1 行与第 2 行的记录重复")},
    };
    for (const Case& c : cases) {
        // The box list is cleared and a fresh window made for each case, so Texts() holds only
        // that case's message.
        messages.boxes.clear();
        TBuyBillwmFrm frm;
        frm.NewClick();
        FillHeader(&frm);
        EnterLines(&frm, c.lines);
        frm.SaveClick();
        EXPECT_EQ(messages.Texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(frm.State(), TBillwmFrm::New) << c.name;
    }
    // None of the three cases saved a purchase.
    EXPECT_EQ(Count(QStringLiteral("buy")), 0);
}

TEST_P(BillWindowTest, AddingALineBeforeAWarehouseAsksForOneAndAddsNothing) {
    TBuyBillwmFrm frm;
    frm.NewClick();
    // Without a warehouse the add is refused with a warning before any picker is created.
    frm.DetailsAddClick();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("\r\n请先选择仓库.\t")});
    EXPECT_EQ(messages.boxes.last().icon, TMsgIcon::Warning);
    EXPECT_EQ(frm.WarePicker(), nullptr);
    EXPECT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 0);
}

TEST_P(BillWindowTest, ApprovedDocumentIsReadOnlyAndTheOpenPickerAddsNoLine) {
    const int id = SavedPurchase({1});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    // The picker is opened while the document is still editable and the document is approved
    // after; a later pick from that open picker must not add to the approved lines.
    frm.DetailsAddClick();
    ASSERT_NE(frm.WarePicker(), nullptr);
    frm.CheckClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Approved);
    frm.PickWare(Ware(2));
    EXPECT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 1);
    EXPECT_TRUE(frm.DBGrid1->ReadOnly());
    // Cell (0,0) cannot be edited once approved, and the approver label shows sa, the logged-in
    // operator.
    EXPECT_FALSE(frm.DBGrid1->CellEditable(frm.DBGrid1->model()->index(0, 0)));
    EXPECT_EQ(frm.lblCheckman1->text(), QStringLiteral("sa"));
}

TEST_P(BillWindowTest, TypingInTheNoteOfABrowsedDocumentMakesItModified) {
    const int id = SavedPurchase({1});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    // Save starts disabled on a loaded document; real keystrokes in the note switch it to Modified
    // and enable Save and Cancel.
    ASSERT_FALSE(frm.SaveAction1->isEnabled());
    frm.edtNote1->setFocus();
    QTest::keyClicks(frm.edtNote1, QStringLiteral("x"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("采购单 - 修改"));
    EXPECT_TRUE(frm.SaveAction1->isEnabled());
    EXPECT_TRUE(frm.CancelAction1->isEnabled());
}

TEST_P(BillWindowTest, DeletingALineOfABrowsedDocumentMakesItModified) {
    const int id = SavedPurchase({1, 2});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    // Deleting the current line of two turns a browsed document Modified and leaves one line.
    frm.DetailsDeleteClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::Modified);
    EXPECT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 1);
}

TEST_P(BillWindowTest, ClosingANewUntouchedDocumentStillAsksToSave) {
    struct Case {
        TMsgResult answer;
        bool closes;
    };
    // Cancel keeps the window; No closes it without saving. The question is asked although nothing
    // was typed after New.
    for (const Case& c : {Case{TMsgResult::Cancel, false}, Case{TMsgResult::No, true}}) {
        messages.boxes.clear();
        messages.answers = {c.answer};
        // QPointer turns null when the window is deleted, which tells whether close went through.
        QPointer<TBuyBillwmFrm> frm = new TBuyBillwmFrm;
        frm->show();
        frm->NewClick();
        frm->close();
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("\r\n单据已修改,是否保存?\t\t")});
        // The window is deleted by a posted deferred delete; flushing those events lets the
        // QPointer report it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm.isNull(), c.closes);
        if (frm) {
            frm->SaveAction1->setEnabled(false); // let it go without asking again
            delete frm.data();
        }
    }
}

TEST_P(BillWindowTest, ClosingWithYesClosesOnlyWhenTheSaveSucceeded) {
    messages.answers = {TMsgResult::Yes};
    QPointer<TBuyBillwmFrm> frm = new TBuyBillwmFrm;
    frm->show();
    frm->NewClick();
    FillHeader(frm);
    // The first Yes tries to save a document without lines: the save fails, so the window stays;
    // after a line is added the second Yes saves and closes.
    frm->close(); // no lines: the save refuses, the window stays
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frm.isNull());
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n明细不能为空,至少需要添加一条记录"));
    EnterLines(frm, {{1, 3}});
    messages.answers = {TMsgResult::Yes};
    frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frm.isNull());
    EXPECT_EQ(Count(QStringLiteral("buy")), 1);
}

TEST_P(BillWindowTest, EscapeNeverClosesADocumentWithEditsAndShutsOnlyTheCellEditor) {
    QPointer<TBuyBillwmFrm> frm = new TBuyBillwmFrm;
    frm->show();
    // Shown and made active so Key and Type reach whichever widget has the focus.
    QApplication::setActiveWindow(frm);
    frm->NewClick();
    FillHeader(frm);
    EnterLines(frm, {{1, 3}});
    ASSERT_TRUE(frm->SaveAction1->isEnabled());
    messages.boxes.clear();

    frm->edtNote1->setFocus();
    // Escape goes to the focused note edit: the window neither closes nor asks anything.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(messages.boxes.isEmpty()) << "Escape does not even ask to save";

    TSetModel* model = frm->DBGrid1->SetModel();
    const QModelIndex qty = model->index(0, model->ColumnOf(frm->DBGrid1->DataSet()->FieldByName(QStringLiteral("Qty"))));
    frm->DBGrid1->setFocus();
    frm->DBGrid1->setCurrentIndex(qty);
    // The editor opens on the quantity cell, which holds 3.
    frm->DBGrid1->edit(qty);
    // A cell editor has the keyboard: a widget inside the grid other than the grid.
    auto editing = [&] { return Focus() != frm->DBGrid1 && frm->DBGrid1->isAncestorOf(Focus()); };
    ASSERT_TRUE(editing());
    // 9 is typed into the editor; Escape closes the editor without writing, so the cell keeps 3.
    Type(QStringLiteral("9"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(editing());
    EXPECT_DOUBLE_EQ(Cell(frm, 0, "Qty").toDouble(), 3) << "the editor's text is dropped";
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(messages.boxes.isEmpty());

    // Ctrl+W is 退出: it asks about the edits (here: keep editing), then leaves a saved document.
    messages.answers = {TMsgResult::Cancel};
    // The first Ctrl+W is answered Cancel: one box and the window stays; the second is answered
    // Yes, which saves and closes.
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(frm->isVisible());
    messages.answers = {TMsgResult::Yes};
    Key(Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frm.isNull()) << "saved and closed";
    EXPECT_EQ(Count(QStringLiteral("buy")), 1);
}

TEST_P(BillWindowTest, PriceOptionOneFillsTheDefaultPriceAndATypedPriceStays) {
    // Both keys are set before any window opens; goods item 1 then carries 12.5 as its in-price
    // and 30 as its out-price.
    TKeyValue::SetValue(18, 1);
    TKeyValue::SetValue(19, 1);
    Database.Execute(QStringLiteral("update ware set InPrice=12.5, OutPrice=30 where Id=1"));
    TBuyBillwmFrm buy;
    buy.NewClick();
    FillHeader(&buy);
    buy.PickWare(Ware(1));
    // Picking item 1 into the purchase fills 12.5 as the price.
    EXPECT_DOUBLE_EQ(Cell(&buy, 0, "Price1").toDouble(), 12.5);
    TypeCell(&buy, 0, "Qty", 2);
    EXPECT_DOUBLE_EQ(Cell(&buy, 0, "Fund1").toDouble(), 25);
    // A typed price of 11.333 stays as typed; the amount 2 × 11.333 = 22.666 is rounded to 22.67,
    // and the total field shows the same once thousands separators are removed.
    TypeCell(&buy, 0, "Price1", 11.333);
    EXPECT_DOUBLE_EQ(Cell(&buy, 0, "Price1").toDouble(), 11.333);
    EXPECT_DOUBLE_EQ(Cell(&buy, 0, "Fund1").toDouble(), 22.67); // rounded to the money format
    EXPECT_EQ(buy.edtShldFund1->text().remove(QLatin1Char(',')).toDouble(), 22.67);

    TSaleBillwmFrm sale;
    sale.NewClick();
    // The sale window fills 30 without a header being filled.
    sale.PickWare(Ware(1));
    EXPECT_DOUBLE_EQ(Cell(&sale, 0, "Price1").toDouble(), 30);
}

TEST_P(BillWindowTest, PriceOptionTwoTakesTheLastPriceOfTheSamePartnerOrNothing) {
    TKeyValue::SetValue(18, 2);
    // Supplier 2 has no purchases; supplier 1 bought item 1 at 10 just below.
    Database.Execute(QStringLiteral("insert into supplier (Id, Name) values (2, '供应商乙')"));
    SavedPurchase({1}); // price 10 from supplier 1
    TBuyBillwmFrm frm;
    frm.NewClick();
    FillHeader(&frm);
    frm.PickWare(Ware(1));
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Price1").toDouble(), 10);
    // With supplier 2 chosen, the next pick of item 1 finds no price of its own and gets 0.
    Select(frm.lkpPartner1, 2);
    frm.PickWare(Ware(1));
    EXPECT_DOUBLE_EQ(Cell(&frm, 1, "Price1").toDouble(), 0);
}

// The last price is stored in local currency; a document in another currency gets it in its own.
TEST_P(BillWindowTest, PriceOptionTwoGivesTheLastPriceInThisDocumentsCurrency) {
    TKeyValue::SetValue(18, 2);
    // The last purchase stored 10 in local money; in currency 2 at 7.1 the line gets 10 / 7.1 =
    // 1.408…, rounded to 1.41.
    SavedPurchase({1}); // local price 10
    TBuyBillwmFrm frm;
    frm.NewClick();
    FillHeader(&frm);
    frm.lkpBizhong1->SelectById(2);
    // activated is emitted by hand because a programmatic selection does not emit it, and the
    // window fills the rate from that signal.
    Q_EMIT frm.lkpBizhong1->activated(frm.lkpBizhong1->currentIndex()); // rate 7.1
    frm.PickWare(Ware(1));
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Price1").toDouble(), 1.41); // 10 / 7.1
}

// A new document starts in the local currency at rate 1 (the first currency whose rate is 1),
// and what it stores comes from the amounts routine, not from the text the window shows.
TEST_P(BillWindowTest, NewDocumentsStartInTheLocalCurrencyAndStoreComputedAmounts) {
    Database.Execute(QStringLiteral("update bizhong set Rate=6.5 where Id=1"));
    Database.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (3, '本币', 1)"));
    TSaleBillwmFrm frm;
    // With currency 1 moved to 6.5, New picks currency 3, the only one left at rate 1.
    frm.NewClick();
    EXPECT_EQ(frm.lkpBizhong1->SelectedId(), QVariant(3));
    EXPECT_DOUBLE_EQ(frm.edtBizhongRate1->text().toDouble(), 1);
    FillHeader(&frm);
    frm.lkpBizhong1->SelectById(2);
    frm.edtBizhongRate1->setText(QStringLiteral("7.1234"));
    EnterLines(&frm, {{1, 2}});
    // Worked: 2 × 10.555 = 21.11 in the document's currency; 21.11 × 7.1234 = 150.374… is stored
    // as 150.37, 5 paid × 7.1234 = 35.62, the price 10.555 × 7.1234 = 75.19, and the line amount 2
    // × 75.19 = 150.38, so line and header are rounded apart.
    TypeCell(&frm, 0, "Price1", 10.555);
    frm.edtRecpFund1->setText(QStringLiteral("5"));
    Select(frm.lkpBank1, 1); // money paid on the spot goes into an account
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select m.ShldFund1, m.ShldFund, m.RecpFund, d.Price, d.Fund from "
                                                    "sale m, saledl d where d.MastId=m.Id"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 21.11);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 150.37);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 35.62);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 75.19);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 150.38);

    // A rate of 0 is refused with a clear word and nothing is written.
    TSaleBillwmFrm zero;
    zero.NewClick();
    FillHeader(&zero);
    zero.edtBizhongRate1->setText(QStringLiteral("0"));
    EnterLines(&zero, {{1, 1}});
    // A rate of 0 is refused before anything is written; the sale count stays at the one saved
    // above.
    zero.SaveClick();
    EXPECT_EQ(zero.State(), TBillwmFrm::New);
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n汇率必须大于0"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
}

TEST_P(BillWindowTest, ChoosingACurrencyFillsItsRate) {
    TBuyBillwmFrm frm;
    frm.NewClick();
    frm.lkpBizhong1->SelectById(2);
    const int index = frm.lkpBizhong1->currentIndex();
    // SelectById alone does not emit activated, and it is on that signal that the rate 7.1 is
    // filled in.
    Q_EMIT frm.lkpBizhong1->activated(index);
    EXPECT_DOUBLE_EQ(frm.edtBizhongRate1->text().toDouble(), 7.1);
}

TEST_P(BillWindowTest, CancelOfACopyReturnsToTheDocumentItWasCopiedFrom) {
    const int id = SavedPurchase({1, 2});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    // Copy makes a New document with the same lines but without line keys or a code.
    frm.CopyClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::New);
    EXPECT_EQ(Cell(&frm, 0, "dlId").toInt(), 0);
    EXPECT_TRUE(frm.lblCode1->text().isEmpty());
    // Cancel brings back the source document together with its line keys.
    frm.CancelClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::Browse);
    EXPECT_GT(Cell(&frm, 0, "dlId").toInt(), 0);
    // A new document of a window that showed none goes back to nothing.
    TBuyBillwmFrm empty;
    empty.NewClick();
    empty.CancelClick();
    EXPECT_EQ(empty.State(), TBillwmFrm::Closed);
}

TEST_P(BillWindowTest, OnlyThePreparerMayDropADocument) {
    const int id = SavedPurchase({1});
    // The purchase was saved as sa; the clerk who loads it is refused the drop by message.
    SwitchOperator(QStringLiteral("clerk"));
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    frm.DropClick();
    EXPECT_EQ(messages.Last(), QStringLiteral("对不起, 您不是该单据的编制人,不允许删除."));
    EXPECT_EQ(frm.State(), TBillwmFrm::Browse);
    EXPECT_EQ(Count(QStringLiteral("buy")), 1);
}

TEST_P(BillWindowTest, PurchaseRoundTripThroughTheWindowKeepsLineKeysAndPrints) {
    TKeyValue::SetValue(18, 0);
    PrintsToPdf();

    TBuyBillwmFrm frm;
    frm.NewClick();
    FillHeader(&frm);
    frm.lkpBizhong1->SelectById(2);
    const int usd = frm.lkpBizhong1->currentIndex();
    // Currency 2 at 7.1 is chosen and activated so its rate fills the rate field.
    Q_EMIT frm.lkpBizhong1->activated(usd);
    frm.DetailsAddClick();
    EnterLines(&frm, {{1, 5}, {2, 3}});
    TypeCell(&frm, 0, "Price1", 10);
    TypeCell(&frm, 1, "Price1", 2.5);
    // Size is set on the second line to check that this free-text column is stored.
    TypeCell(&frm, 1, "Size", QStringLiteral("38"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
    const RBuy saved = frm.Current();
    // Purchase codes start with CG, and the code label shows the saved code.
    EXPECT_TRUE(saved.Code.startsWith(QStringLiteral("CG")));
    EXPECT_TRUE(frm.lblCode1->text().contains(saved.Code));
    const int dl1 = Cell(&frm, 0, "dlId").toInt(), dl2 = Cell(&frm, 1, "dlId").toInt();
    EXPECT_GT(dl1, 0);
    // Line keys grow in line order.
    EXPECT_GT(dl2, dl1);
    // Local currency at the document's rate: 10 x 7.1 = 71.00 per unit, 355.00 for five.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Price from buydl where dlId=:D"), {DBParam("D", dl1)}).toDouble(), 71);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Fund from buydl where dlId=:D"), {DBParam("D", dl1)}).toDouble(), 355);
    // Foreign totals: 5 × 10 + 3 × 2.5 = 57.5; local: 355 + 3 × 17.75 = 408.25.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select ShldFund1 from buy")).toDouble(), 57.5);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select ShldFund from buy")).toDouble(), 408.25);
    EXPECT_EQ(Scalar(QStringLiteral("select [Size] from buydl where dlId=:D"), {DBParam("D", dl2)}).toString(), "38");

    frm.CheckClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::Approved);
    // Approval stamps CheckTime; un-approving returns the document to Browse.
    EXPECT_FALSE(Scalar(QStringLiteral("select CheckTime from buy")).isNull());
    frm.UnChkClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::Browse);

    // Editing a line after un-approval and saving keeps its line key and the code: buydl still has
    // two rows and dl1 now holds 6.
    TypeCell(&frm, 0, "Qty", 6);
    EXPECT_EQ(frm.State(), TBillwmFrm::Modified);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("buydl")), 2);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Qty from buydl where dlId=:D"), {DBParam("D", dl1)}).toDouble(), 6);
    EXPECT_EQ(Cell(&frm, 0, "dlId").toInt(), dl1);
    EXPECT_EQ(frm.Current().Code, saved.Code);

    // The printed foreign total is 6 × 10 + 7.5 = 67.50, and the bill spells it out in words as
    // well.
    frm.PrintClick();
    EXPECT_EQ(printedGroup, 1);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    if (CanReadPdf()) {
        EXPECT_FALSE(text.trimmed().isEmpty()) << "the printed bill has no text";
        for (const QString& expected : {saved.Code, QStringLiteral("供应商甲"), QStringLiteral("货品1"),
                                        QStringLiteral("67.50"), QStringLiteral("金额大写: 陆拾柒元伍"), QStringLiteral("制单: sa")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    frm.DropClick();
    // Drop asks with the code in its text; afterwards both tables are empty and the window is
    // Closed with no lines.
    EXPECT_EQ(messages.boxes.last().text, QStringLiteral("\r\n您确定要删除该单据%1吗?\t\t").arg(saved.Code));
    EXPECT_EQ(frm.State(), TBillwmFrm::Closed);
    EXPECT_EQ(Count(QStringLiteral("buy")), 0);
    EXPECT_EQ(Count(QStringLiteral("buydl")), 0);
    EXPECT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 0);
    // The skip comes last so every other check has run before it.
    if (!CanReadPdf()) GTEST_SKIP() << "pdftotext is not installed: the printed text was not read";
}

TEST_P(BillWindowTest, SaleRoundTripThroughTheWindow) {
    PrintsToPdf();
    TSaleBillwmFrm frm;
    frm.NewClick();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("销售单 - 新建"));
    FillHeader(&frm);
    EnterLines(&frm, {{1, 2}, {3, 1}});
    TypeCell(&frm, 0, "Price1", 20);
    TypeCell(&frm, 1, "Price1", 15);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
    // Sale codes start with XS.
    EXPECT_TRUE(frm.Current().Code.startsWith(QStringLiteral("XS")));
    const int dl1 = Cell(&frm, 0, "dlId").toInt();
    frm.CheckClick();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("销售单 - 审核"));
    frm.UnChkClick();
    TypeCell(&frm, 0, "Qty", 4);
    // Quantity 4 at 20 plus 1 at 15 gives 95, which the print shows as 95.00 and in words; the
    // line key of the first line is kept.
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Browse);
    EXPECT_EQ(Cell(&frm, 0, "dlId").toInt(), dl1);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Qty from saledl where dlId=:D"), {DBParam("D", dl1)}).toDouble(), 4);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select ShldFund1 from sale")).toDouble(), 95);
    frm.PrintClick();
    // Sales print from report group 2.
    EXPECT_EQ(printedGroup, 2);
    const QString text = PdfText(pdf);
    if (CanReadPdf()) {
        EXPECT_FALSE(text.trimmed().isEmpty()) << "the printed bill has no text";
        for (const QString& expected : {frm.Current().Code, QStringLiteral("业务员: 张三"), QStringLiteral("玖拾伍元整"), QStringLiteral("95.00")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    frm.DropClick();
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    if (!CanReadPdf()) GTEST_SKIP() << "pdftotext is not installed: the printed text was not read";
}

TEST_P(BillWindowTest, PriorAndNextWalkTheFindersListAndStopAtItsEnds) {
    const int first = SavedPurchase({1});
    const int second = SavedPurchase({2});
    const int third = SavedPurchase({3});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(third));
    // Without a finder, Prior steps by Id from the third purchase to the second.
    frm.PriorClick(); // without a finder: by Id
    EXPECT_EQ(frm.Current().Id, second);
    // A finder listing only the first and the third document.
    TBuyFinderFrm* finder = frm.EnsureFinder();
    finder->edtWareCode1->setText(QStringLiteral("W"));
    finder->List().Condition().Reset();
    finder->Query();
    // The finder's list first holds all three purchases.
    ASSERT_EQ(finder->List().RecordCount(), 3);
    // Every purchase but the second gets note x, so filtering on x lists only the first and the
    // third.
    Database.Execute(QStringLiteral("update buy set [Note]='x' where Id<>:Id"), {DBParam("Id", second)});
    finder->edtNote1->setText(QStringLiteral("x"));
    finder->Query();
    ASSERT_EQ(finder->List().RecordCount(), 2);
    // The current document, the second, is not in the list; Next moves to the third.
    frm.NextClick();
    EXPECT_EQ(frm.Current().Id, third);
    frm.NextClick(); // the last row stays
    EXPECT_EQ(frm.Current().Id, third);
    frm.PriorClick();
    EXPECT_EQ(frm.Current().Id, first);
    frm.PriorClick(); // the first row stays
    EXPECT_EQ(frm.Current().Id, first);
}

TEST_P(BillWindowTest, FinderStartsAtTheFirstDayOfTheMonthAndOpensTheChosenDocument) {
    const int id = SavedPurchase({1});
    // The first purchase is moved two months back, before the first day of this month, so the
    // finder's default range lists only the recent one.
    Database.Execute(QStringLiteral("update buy set BizDate=:D"), {DBParam("D", QDate::currentDate().addMonths(-2))});
    const int recent = SavedPurchase({2});
    TBuyBillwmFrm frm;
    TBuyFinderFrm* finder = frm.EnsureFinder();
    EXPECT_EQ(finder->windowTitle(), QStringLiteral("采购查找"));
    ASSERT_EQ(finder->List().RecordCount(), 1);
    EXPECT_EQ(finder->List().IdFld->AsInteger(), recent);
    // Reset and Query widen the list to both; First() points at the first document and Open loads
    // it into the window and accepts the finder.
    finder->Reset();
    finder->Query();
    EXPECT_EQ(finder->List().RecordCount(), 2);
    finder->List().DataSet()->First();
    finder->Open();
    EXPECT_EQ(frm.Current().Id, id);
    EXPECT_EQ(finder->result(), QDialog::Accepted);
}

TEST_P(BillWindowTest, SaleBelowStockShowsTheGoodsAndIsRefusedOnlyWhenNegativeStockIsForbidden) {
    SavedPurchase({1}); // two of item 1 in warehouse 1
    struct Shown {
        int rows;
        bool refused;
        double stock;
        QString text;
    };
    QList<Shown> shown;
    // The view builds the real dialog on the rows to read its grid row count and text, and records
    // the first row's stock and whether the save was refused.
    SetNegativeStockView([&](TStockCheckSet& rows, bool refused) {
        TStockNotEnoughDlgFrm dlg(rows);
        rows.DataSet()->First();
        shown.append({dlg.DBGrid1->model()->rowCount(), refused, rows.StockQtyFld->AsFloat(), dlg.lblText1->text()});
    });
    struct Case {
        int setting;
        bool saved;
    };
    // Setting 2 refuses and saves nothing; setting 1 warns and saves.
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        TKeyValue::SetValue(15, c.setting);
        shown.clear();
        messages.boxes.clear();
        TSaleBillwmFrm frm;
        frm.NewClick();
        FillHeader(&frm);
        // Worked: 2 in stock minus 5 sold leaves -3 for item 1, and item 3 goes to -0.5, so the
        // dialog shows two rows and the first reads -3.
        EnterLines(&frm, {{1, 5}, {3, 0.5}}); // item 3 was never bought: also below zero
        frm.SaveClick();
        ASSERT_EQ(shown.size(), 1) << c.setting;
        EXPECT_EQ(shown[0].rows, 2);
        EXPECT_EQ(shown[0].refused, !c.saved);
        EXPECT_DOUBLE_EQ(shown[0].stock, -3);
        EXPECT_EQ(shown[0].text, QStringLiteral("操作将产生以下负库存："));
        // A refusal says plainly that nothing was saved; a warning adds no box.
        if (c.saved)
            EXPECT_TRUE(messages.boxes.isEmpty()) << messages.Last().toStdString();
        else
            EXPECT_TRUE(messages.Last().contains(QStringLiteral("单据未保存"))) << messages.Last().toStdString();
        EXPECT_EQ(frm.State(), c.saved ? TBillwmFrm::Browse : TBillwmFrm::New) << c.setting;
        EXPECT_EQ(Count(QStringLiteral("sale")), c.saved ? 1 : 0) << c.setting;
        EXPECT_EQ(Count(QStringLiteral("saledl")), c.saved ? 2 : 0) << c.setting;
    }
    // With 0 no view is shown, even for 50 units, and the sale is saved.
    TKeyValue::SetValue(15, 0);
    shown.clear();
    TSaleBillwmFrm frm;
    frm.NewClick();
    FillHeader(&frm);
    EnterLines(&frm, {{1, 50}});
    frm.SaveClick();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(frm.State(), TBillwmFrm::Browse);
}

TEST_P(BillWindowTest, GoodsPropertiesShowStockByWarehouseAndOneWarehousesLayersOnlyWithTheCostRight) {
    SavedPurchase({1}); // two at 10.00 into warehouse 1
    TWarePropFrm byHouse(1, 0);
    EXPECT_EQ(byHouse.windowTitle(), QStringLiteral("库存分布"));
    // One row per warehouse; warehouse 1 holds the 2 bought.
    ASSERT_EQ(byHouse.Houses()->RecordCount(), 2);
    byHouse.Houses()->DataSet()->Locate(QStringLiteral("HouseId"), 1);
    EXPECT_DOUBLE_EQ(byHouse.Houses()->StockQtyFld->AsFloat(), 2);
    EXPECT_EQ(byHouse.lblHint1->text(), QStringLiteral("双击可以查看分仓库存详情"));
    EXPECT_TRUE(byHouse.lblWare1->text().contains(QStringLiteral("W1")));

    // The view of one warehouse shows the last purchase price 10.00 and one cost layer of 2 × 10 =
    // 20.
    TWarePropFrm oneHouse(1, 1);
    EXPECT_EQ(oneHouse.windowTitle(), QStringLiteral("分仓库存"));
    EXPECT_EQ(oneHouse.lblHouse1->text(), QStringLiteral("仓库: 仓库1"));
    ASSERT_NE(oneHouse.lblPrices1, nullptr);
    EXPECT_TRUE(oneHouse.lblPrices1->text().contains(QStringLiteral("最后进价: 10.00")));
    EXPECT_DOUBLE_EQ(oneHouse.Details()->DataSet()->IsEmpty() ? 0 : oneHouse.Details()->QtyFld->AsFloat(), 2);
    ASSERT_NE(oneHouse.Layers(), nullptr);
    EXPECT_EQ(oneHouse.pgcHouse1->count(), 2);
    TDataSet* layers = oneHouse.Layers()->DataSet();
    ASSERT_EQ(layers->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(layers->FieldByName(QStringLiteral("CostFund"))->AsFloat(), 20);

    // A clerk with rights 16 and 17 only gets no price label and no cost layers, leaving a single
    // tab.
    SwitchOperator(QStringLiteral("clerk"), QStringLiteral(",16,17,"));
    TWarePropFrm withoutRight(1, 1);
    EXPECT_EQ(withoutRight.lblPrices1, nullptr);
    EXPECT_EQ(withoutRight.Layers(), nullptr);
    EXPECT_EQ(withoutRight.pgcHouse1->count(), 1);
}

TEST_P(BillWindowTest, PriceHistoryShowsTheSuppliersLinesOrTheLatestFiftyFromAnyone) {
    Database.Execute(QStringLiteral("insert into supplier (Id, Name) values (2, '供应商乙')"));
    SavedPurchase({1});
    // Supplier 2 gets three bills of twenty lines of item 1 at prices 20 to 39, saved through
    // TBuyBill; supplier 1 has the single line from SavedPurchase.
    for (int i = 0; i < 3; ++i) {
        RBuy bill;
        bill.BizDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        bill.HouseId = bill.TypeId = bill.BizhongId = 1;
        bill.ClientId = 2;
        bill.BizhongRate = 1;
        for (int j = 0; j < 20; ++j) {
            RBuydl line;
            line.WareId = 1;
            line.Qty = 1;
            line.Price = line.Price1 = 20 + j;
            bill.Details << line;
        }
        QString message;
        ASSERT_TRUE(TBuyBill::Save(bill, message)) << message.toStdString();
    }
    TBuyPriceFrm frm;
    frm.Setup(1, 1);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("历史进价信息"));
    EXPECT_TRUE(frm.chkPartner1->isChecked());
    EXPECT_EQ(frm.edtWareCode1->text(), QStringLiteral("W1"));
    EXPECT_EQ(frm.DBGrid1->LayoutKey(), 260);
    // Filtered to supplier 1: its one line.
    EXPECT_EQ(frm.List().RecordCount(), 1);
    frm.chkPartner1->setChecked(false);
    // The grid layout key switches with the partner filter.
    EXPECT_EQ(frm.DBGrid1->LayoutKey(), 261);
    EXPECT_FALSE(frm.lkpPartner1->isEnabled());
    // Unfiltered, 61 lines exist; the latest 50 are listed, newest first, so the top price is 39.
    EXPECT_EQ(frm.List().RecordCount(), 50);
    EXPECT_DOUBLE_EQ(frm.List().PriceFld->AsFloat(), 39); // newest first

    TBuyPriceFrm never;
    // Item 3 has no history; partner 0 leaves the partner filter off.
    never.Setup(3, 0);
    EXPECT_FALSE(never.chkPartner1->isChecked());
    EXPECT_TRUE(never.List().IsEmpty());
    TSalePriceFrm sale;
    sale.Setup(1, 1);
    EXPECT_EQ(sale.chkPartner1->text(), QStringLiteral("指定客户"));
    EXPECT_EQ(sale.DBGrid1->LayoutKey(), 262);

    // Without a goods item there is no history to show, not everyone's latest lines.
    TBuyPriceFrm none;
    none.Setup(0, 0);
    // An inactive dataset counts as nothing shown.
    auto shown = [&] { return none.List().DataSet()->Active() ? none.List().RecordCount() : 0; };
    EXPECT_EQ(shown(), 0);
    none.chkPartner1->setChecked(true);
    EXPECT_EQ(shown(), 0);
}

TEST_P(BillWindowTest, NewThenCancelAfterADeleteShowsNothingRatherThanTheDeletedDocument) {
    const int first = SavedPurchase({1});
    const int id = SavedPurchase({2});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    frm.DropClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Closed);
    // After the drop, New then Cancel must not bring back the dropped purchase.
    frm.NewClick();
    frm.CancelClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::Closed);
    EXPECT_FALSE(frm.PrintAction1->isEnabled());
    EXPECT_FALSE(frm.DropAction1->isEnabled());
    EXPECT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 0);
    // Prior still goes from where the deleted document was.
    frm.PriorClick();
    EXPECT_EQ(frm.Current().Id, first);
}

TEST_P(BillWindowTest, FinderPicksItsPartnerWithTheSameButtonAsTheDocument) {
    TSaleBillwmFrm frm;
    TSaleFinderFrm* finder = frm.EnsureFinder();
    ASSERT_EQ(finder->lkpPartner1->currentIndex(), -1);
    // The timer fires inside the picker's modal loop and accepts it; the accepted pick yields
    // partner 1.
    QTimer::singleShot(0, [] {
        if (auto* pick = qobject_cast<QDialog*>(QApplication::activeModalWidget())) pick->accept();
    });
    finder->btnPartner1->click();
    EXPECT_EQ(finder->lkpPartner1->SelectedId().toInt(), 1);
}

TEST_P(BillWindowTest, TheWholeDocumentCanBeEnteredFromTheKeyboard) {
    TBuyBillwmFrm frm;
    frm.show();
    // Shown and active so key clicks reach focused widgets.
    QApplication::setActiveWindow(&frm);
    frm.NewClick();
    FillHeader(&frm);
    // Enter leaves the note for the grid.
    frm.edtNote1->setFocus();
    QTest::keyClick(frm.edtNote1, Qt::Key_Return);
    EXPECT_TRUE(frm.DBGrid1->hasFocus() || frm.DBGrid1->isAncestorOf(QApplication::focusWidget()));
    // Enter past the last cell of the last line (here: no line yet) asks for a new one: the picker.
    frm.DBGrid1->OnAppend();
    ASSERT_NE(frm.WarePicker(), nullptr);
    TWarePickerFrm* picker = frm.WarePicker();
    // W2 typed into the search box, Down, then Return in the goods grid take W2 and close the
    // picker.
    QTest::keyClicks(picker->SearchEdit, QStringLiteral("W2"));
    QTest::keyClick(picker->SearchEdit, Qt::Key_Down);
    QTest::keyClick(picker->WareGrid, Qt::Key_Return);
    ASSERT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 1);
    EXPECT_FALSE(picker->isVisible()); // a taken item closes the picker
    EXPECT_EQ(Cell(&frm, 0, "WareCode").toString(), QStringLiteral("W2"));
    // The cursor waits in the quantity.
    const QModelIndex current = frm.DBGrid1->currentIndex();
    EXPECT_EQ(frm.DBGrid1->SetModel()->FieldAt(current.column())->FieldName, QStringLiteral("Qty"));
    TypeCell(&frm, 0, "Qty", 4);
    // Ctrl+S on the window saves the document.
    QTest::keyClick(&frm, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("buy")), 1);
}

TEST_P(BillWindowTest, ColourAndSizeCellsOfferTheSettingsPickLists) {
    TBuyBillwmFrm frm;
    frm.show();
    frm.NewClick();
    FillHeader(&frm);
    frm.PickWare(Ware(1));
    TDataSet* ds = frm.DBGrid1->DataSet();
    // The colour list is the settings' comma-separated list; the size list includes 均码.
    EXPECT_EQ(frm.DBGrid1->ColumnPickList(ds->FieldByName(QStringLiteral("Color"))),
              DisplaySettings.ColorPickList.split(QLatin1Char(',')));
    EXPECT_TRUE(frm.DBGrid1->ColumnPickList(ds->FieldByName(QStringLiteral("Size"))).contains(QStringLiteral("均码")));
    TSetModel* model = frm.DBGrid1->SetModel();
    const QModelIndex size = model->index(0, model->ColumnOf(ds->FieldByName(QStringLiteral("Size"))));
    frm.DBGrid1->setCurrentIndex(size);
    frm.DBGrid1->edit(size);
    // The size editor is an editable combo; moving the current cell away commits the typed 42 into
    // the line.
    auto* combo = frm.DBGrid1->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    combo->setCurrentText(QStringLiteral("42"));
    frm.DBGrid1->setCurrentIndex(model->index(0, model->ColumnOf(ds->FieldByName(QStringLiteral("Qty")))));
    EXPECT_EQ(Cell(&frm, 0, "Size").toString(), QStringLiteral("42"));
}

TEST_P(BillWindowTest, ASaveRefusedByTheDocumentShowsItsReasonAndKeepsWhatWasTyped) {
    const int id = SavedPurchase({1});
    TBuyBillwmFrm frm;
    ASSERT_TRUE(frm.LoadBill(id));
    frm.edtNote1->setText(QStringLiteral("改过"));
    RBuy other;
    other.Id = id;
    ASSERT_TRUE(TBuyBill::Load(other));
    // The document is approved through TBuyBill outside the window; the window's save then fails
    // with an Error box naming who approved it, and keeps the edit in Modified.
    ASSERT_TRUE(TBuyBill::Check(other)); // approved meanwhile, as at another workstation
    messages.boxes.clear();
    frm.SaveClick();
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().startsWith(QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n单据已经被用户sa在")))
        << messages.Last().toStdString();
    EXPECT_EQ(messages.boxes.last().icon, TMsgIcon::Error);
    EXPECT_EQ(frm.State(), TBillwmFrm::Modified);
    EXPECT_EQ(frm.edtNote1->text(), QStringLiteral("改过"));
}

TEST_P(BillWindowTest, DoubleClickOnSettledCopiesTheTotal) {
    TBuyBillwmFrm frm;
    frm.show();
    frm.NewClick();
    FillHeader(&frm);
    EnterLines(&frm, {{1, 2}});
    TypeCell(&frm, 0, "Price1", 12.5);
    // Double-clicking the settled field copies the total, 2 × 12.5 = 25.
    QTest::mouseDClick(frm.edtRecpFund1, Qt::LeftButton);
    EXPECT_EQ(frm.edtRecpFund1->text(), frm.edtShldFund1->text());
    EXPECT_DOUBLE_EQ(frm.edtRecpFund1->text().remove(QLatin1Char(',')).toDouble(), 25);
}

TEST_P(BillWindowTest, TheFacadeOpensBothWindowsOnADocumentAndNewStartsFromTheSettings) {
    const int id = SavedPurchase({1});
    Tmallwm mall;
    EXPECT_TRUE(mall.Has(QStringLiteral("BuyBillAction1")));
    EXPECT_TRUE(mall.Has(QStringLiteral("SaleBillAction1")));
    // Kind 0 opens a purchase window on the document; the test finds it among the top-level
    // widgets by Id and takes ownership.
    ASSERT_TRUE(mall.ShowBill(0, nullptr, id));
    TBuyBillwmFrm* frm = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TBuyBillwmFrm*>(w); b && b->Current().Id == id) frm = b;
    ASSERT_NE(frm, nullptr);
    std::unique_ptr<TBuyBillwmFrm> owned(frm);
    EXPECT_EQ(frm->State(), TBillwmFrm::Browse);

    TKeyValue::SetValue(16, 13);
    frm->NewClick();
    // With key 16 at 13, New fills 13 as the tax, type 1, no warehouse or partner, preparer sa and
    // no lines, while Current() still holds the loaded document.
    EXPECT_EQ(frm->cmbRate1->currentText(), QStringLiteral("13"));
    EXPECT_EQ(frm->lkpType1->SelectedId().toInt(), 1);
    EXPECT_EQ(frm->lkpHouse1->currentIndex(), -1);
    EXPECT_EQ(frm->lkpPartner1->currentIndex(), -1);
    EXPECT_EQ(frm->lblBillman1->text(), QStringLiteral("sa"));
    EXPECT_EQ(frm->DBGrid1->DataSet()->RecordCount(), 0);
    EXPECT_EQ(frm->Current().Id, id); // New does not replace the current document

    // Kind 1 with an Id that does not exist gives the not-found message.
    EXPECT_FALSE(mall.ShowBill(1, nullptr, 999)); // no such sale: the not-found message
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n对不起,找不到单据(999),请刷新检查."));
    QList<QPointer<QWidget>> sales;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TSaleBillwmFrm*>(w)) sales << w;
    // Any sale window left open is deleted; a QPointer already null makes the delete do nothing.
    for (const QPointer<QWidget>& w : sales) delete w.data();
}

// The colour and size grid of a purchase: opened on a freshly picked line (no colour, no size),
// its cells replace that line, each at the line's price; saved as one purchase, it saves again.
TEST_P(BillWindowTest, AColourBySizeGridReplacesTheLineItWasOpenedOn) {
    TBuyBillwmFrm frm;
    frm.NewClick();
    FillHeader(&frm);
    frm.PickWare(Ware(2));
    TypeCell(&frm, 0, "Qty", 1);
    frm.PickWare(Ware(1));
    // Item 2 has quantity 1 and no price; item 1 has price 12 and no quantity yet.
    TypeCell(&frm, 1, "Price1", 12);
    ASSERT_TRUE(frm.ColorSizeAction1->shortcut() == QKeySequence(Qt::Key_F6));

    // The grid opens on line index 1 with three sizes; Load fills it for the two colours.
    TColorSizeGrid grid = frm.ColorSizesOf(1);
    const QStringList colors{QStringLiteral("红"), QStringLiteral("黑")};
    ASSERT_EQ(grid.Sizes().size(), 3);
    grid.Load(1, 1, QDate::currentDate(), 0, false, colors, {});
    const int red = grid.ColorIndex(colors[0]), black = grid.ColorIndex(colors[1]);
    grid.SetQty(red, 0, 2);
    grid.SetQty(black, 0, 3);
    grid.SetQty(black, 2, 4);
    frm.ApplyColorSizes(1, grid, 1);

    TDataSet* ds = frm.DBGrid1->DataSet();
    ASSERT_EQ(ds->RecordCount(), 4); // the item of line 2 and three cells; no empty line left
    QStringList lines;
    for (int row = 0; row < ds->RecordCount(); ++row)
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(Cell(&frm, row, "WareId").toInt())
                     .arg(Cell(&frm, row, "Color").toString(), Cell(&frm, row, "Size").toString())
                     .arg(Cell(&frm, row, "Qty").toDouble())
                     .arg(Cell(&frm, row, "Fund1").toDouble());
    // Item 2's line is untouched with empty colour and size and amount 0; the three cells at 12
    // give 24, 36 and 48, at sizes 37 and 39, the first and third.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("2   1 0"), QStringLiteral("1 红 37 2 24"),
                                  QStringLiteral("1 黑 37 3 36"), QStringLiteral("1 黑 39 4 48")}));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("buydl"), QStringLiteral("WareId=1")), 3);
    frm.edtNote1->setText(QStringLiteral("改备注"));
    // A second save after editing only the note must also succeed with the three colour-size
    // lines.
    frm.SaveClick();
    EXPECT_EQ(frm.State(), TBillwmFrm::Browse) << messages.Last().toStdString();

    // A cell emptied takes its line away; the line opened on is a cell and stays.
    grid = frm.ColorSizesOf(1);
    // nullopt empties the black cell at size index 2, so its line goes and three rows remain.
    grid.SetQty(grid.ColorIndex(colors[1]), 2, std::nullopt);
    frm.ApplyColorSizes(1, grid, 1);
    EXPECT_EQ(ds->RecordCount(), 3);
}

// A date far ahead is a slip more often than a plan: the save asks first, and a no saves nothing.
TEST_P(BillWindowTest, ADocumentDatedMoreThanAMonthAheadAsksFirst) {
    struct Case {
        const char* name;
        QDate date;
        QList<TMsgResult> answers;
        bool asked, saved;
    };
    const QDate today = QDate::currentDate();
    // Three weeks ahead is within a month, so no question; 2099 asks, Cancel saves nothing, and Ok
    // saves.
    const Case cases[] = {
        {"three weeks ahead", today.addDays(21), {}, false, true},
        {"2099-12-31, no", QDate(2099, 12, 31), {TMsgResult::Cancel}, true, false},
        {"2099-12-31, yes", QDate(2099, 12, 31), {TMsgResult::Ok}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Purchases are deleted before each case so the count is that case's alone.
        Database.Execute(QStringLiteral("delete from buydl"));
        Database.Execute(QStringLiteral("delete from buy"));
        messages.boxes.clear();
        messages.answers = c.answers;
        TBuyBillwmFrm frm;
        frm.NewClick();
        FillHeader(&frm);
        EnterLines(&frm, {{1, 2}});
        frm.dtpDate1->SetAsDate(c.date);
        frm.SaveClick();
        // The question is looked for in any box text, all texts joined by |.
        EXPECT_EQ(messages.Texts().join(u'|').contains(QStringLiteral("比今天晚了一个多月")), c.asked);
        EXPECT_EQ(Count(QStringLiteral("buy")), c.saved ? 1 : 0);
        EXPECT_EQ(frm.State(), c.saved ? TBillwmFrm::Browse : TBillwmFrm::New);
    }
}
