// The transfer and stock-count windows driven as a user would: round trips through the
// database, the refusals, the stock check, the keyword box, the finders and the keyboard.

#include "trade/TradeFixture.h"

#include "core/TKeyValue.h"
#include "core/TSetModel.h"
#include "data/TWareSet.h"
#include "documents/DocumentStockCheck.h"
#include "reports/DefaultTemplates.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyEdit.h"
#include "ui/documents/TStockNotEnoughDlgFrm.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/shell/Tmallwm.h"
#include "ui/stock/TColorSizeFrm.h"
#include "ui/stock/TMoveBillFrm.h"
#include "ui/stock/TRegulateBillFrm.h"
#include "ui/support/KeyboardInput.h"
#include "ui/support/PdfBillPrinter.h"
#include "ui/trade/TBuyBillwmFrm.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>

namespace {

// Loads a goods item by id and returns it as plain data, the form PickWare and OnPick take.
RWare Ware(int id) {
    TWareSet wares;
    wares.OpenById(id);
    return wares.AsData();
}

// Types a value into a cell of the line grid as the cell editor would.
void TypeCell(TDocumentFrm* frm, int row, const char* field, const QVariant& value) {
    // The value goes through the model's setData with EditRole, so the same recalculation runs as
    // for a typed cell. For example, Qty 3 at Price 10 gives Fund 30.
    TSetModel* model = frm->DBGrid1->SetModel();
    // The column is found through the field because grid columns need not follow the dataset's
    // field order. A missing field gives a negative column.
    const int column = model->ColumnOf(frm->DBGrid1->DataSet()->FieldByName(QString::fromLatin1(field)));
    ASSERT_GE(column, 0) << field;
    // The ASSERTs here only leave this helper. The calling test carries on after a failure.
    ASSERT_TRUE(model->setData(model->index(row, column), value, Qt::EditRole)) << field;
}

QVariant Cell(TDocumentFrm* frm, int row, const char* field) {
    // Reads the dataset cell directly by row and field index, without the grid's display
    // formatting.
    TDataSet* ds = frm->DBGrid1->DataSet();
    return ds->CellValue(row, ds->FieldByName(QString::fromLatin1(field))->Index());
}

QString CurrentColumn(TDocumentFrm* frm) {
    // The field under the grid's current cell; the tests use it to check where the cursor lands
    // after a line is added.
    return frm->DBGrid1->SetModel()->FieldAt(frm->DBGrid1->currentIndex().column())->FieldName;
}

// A transfer from warehouse `from` to `to` by employee 1, in state New.
void StartTransfer(TMoveBillFrm& frm, int from = 1, int to = 2) {
    // The warehouses are chosen after NewClick because the new bill starts empty. Employee 1 is
    // the handler.
    frm.NewClick();
    frm.lkpHouse1->SelectById(from);
    frm.lkpInHouse1->SelectById(to);
    frm.lkpHandman1->SelectById(1);
}

void StartCount(TRegulateBillFrm& frm, int house = 1) {
    frm.NewClick();
    frm.lkpHouse1->SelectById(house);
    frm.lkpHandman1->SelectById(1);
}

// The visible window of a kind the facade opened.
template <class W> W* Shown() {
    // Returns the first visible top-level window of type W, or null. The caller takes ownership of
    // it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frm = qobject_cast<W*>(w); frm && frm->isVisible()) return frm;
    return nullptr;
}

class StockBillWindowTest : public TradeTest {
protected:
    // The bill printer and the negative-stock view are process-wide hooks. They are cleared before
    // the base teardown so that the next test starts without them.
    void TearDown() override {
        SetBillPrinter(nullptr);
        SetNegativeStockView(nullptr);
        TradeTest::TearDown();
    }

    // Buys the goods items into a warehouse through the purchase window: qty at price 10, in
    // the colour and size given.
    struct TBought {
        int ware;
        double qty;
        QString color = {}, size = {};
    };
    // Goods come into the warehouse at price 10, which is the unit cost the transfer and count
    // tests expect to see as Price. Lines are taken in order, so the same item may appear twice
    // with different colours.
    void Bought(int house, const QList<TBought>& lines) {
        TBuyBillwmFrm frm;
        frm.NewClick();
        frm.lkpType1->SelectById(1);
        frm.lkpPartner1->SelectById(1);
        frm.lkpHouse1->SelectById(house);
        frm.lkpPerson1->SelectById(1);
        frm.lkpBizhong1->SelectById(1);
        // Exchange rate 1, so the prices stay at 10 in the bill's currency.
        frm.edtBizhongRate1->setText(QStringLiteral("1"));
        for (const TBought& line : lines) {
            frm.PickWare(Ware(line.ware));
            // PickWare appends a line, so the new line is the last record.
            const int row = frm.DBGrid1->DataSet()->RecordCount() - 1;
            TypeCell(&frm, row, "Qty", line.qty);
            TypeCell(&frm, row, "Price1", 10);
            TypeCell(&frm, row, "Color", line.color);
            TypeCell(&frm, row, "Size", line.size);
        }
        frm.SaveClick();
        // The purchase must be saved for the stock to exist. On failure the last message shown
        // gives the reason.
        ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    }

    void PrintsToPdf() {
        // Adds the default print templates, sends bill printing to a PDF in the temporary
        // directory and records the template group used. Transfers are expected to use group 3 and
        // counts group 4.
        InsertDefaultTemplates(Database);
        pdf = dir.filePath(QStringLiteral("bill.pdf"));
        PrintBillsToPdf(pdf, &printedGroup);
    }

    // Per-test directory for the PDF; it is removed together with the fixture.
    QTemporaryDir dir;
    QString pdf;
    int printedGroup = 0;
};

} // namespace

INSTANTIATE_DB_TEST(StockBillWindowTest);

TEST_P(StockBillWindowTest, TransferRoundTripSavesApprovesChangesPrintsAndDeletes) {
    Bought(1, {{1, 5}});
    PrintsToPdf();
    TMoveBillFrm frm;
    StartTransfer(frm);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("调拨单 - 新建"));
    frm.edtKeyword1->setText(QStringLiteral("W1"));
    frm.KeywordEntered();
    // "W1" is the code of item 1, a single match, so it is added at once as a line.
    ASSERT_EQ(frm.Lines().RecordCount(), 1);
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("Qty"));
    // Price comes from the purchase cost in warehouse 1, and Fund follows as 3 × 10 = 30.
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Price").toDouble(), 10); // unit cost in the issuing warehouse
    TypeCell(&frm, 0, "Qty", 3);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Fund").toDouble(), 30);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    const RMove saved = frm.Current();
    EXPECT_TRUE(saved.Code.startsWith(QStringLiteral("DB")));
    EXPECT_TRUE(frm.lblCode1->text().contains(saved.Code));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select WareFund from move")).toDouble(), 30);
    EXPECT_EQ(Scalar(QStringLiteral("select OutId from move")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select InId from move")).toInt(), 2);

    // Approving stamps CheckTime and disables the keyword box, so no lines can be added while
    // approved.
    frm.CheckClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
    EXPECT_FALSE(Scalar(QStringLiteral("select CheckTime from move")).isNull());
    EXPECT_FALSE(frm.edtKeyword1->isEnabled());
    frm.UnChkClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Browse);

    // Editing a line in Browse moves the window to Modified, which SaveClick then writes.
    TypeCell(&frm, 0, "Qty", 2);
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    frm.edtNote1->setText(QStringLiteral("补货"));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    // A re-save keeps the code. The line table still has one row, so the saved lines are replaced
    // rather than appended, and WareFund becomes 2 × 10 = 20.
    EXPECT_EQ(frm.Current().Code, saved.Code);
    EXPECT_EQ(Count(QStringLiteral("movedl")), 1);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Qty from movedl")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select WareFund from move")).toDouble(), 20);
    EXPECT_EQ(Scalar(QStringLiteral("select [Note] from move")).toString(), QStringLiteral("补货"));

    frm.PrintClick();
    EXPECT_EQ(printedGroup, 3);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The PDF text is only checked where it can be read. The file's existence is checked always.
    if (CanReadPdf()) {
        const QString text = PdfText(pdf);
        for (const QString& expected : {saved.Code, QStringLiteral("调出仓库: 仓库1"), QStringLiteral("调入仓库: 仓库2"),
                                        QStringLiteral("货品1"), QStringLiteral("20.00"), QStringLiteral("补货")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    // Dropping deletes both the header and its lines and leaves the window Closed.
    frm.DropClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Closed);
    EXPECT_EQ(Count(QStringLiteral("move")), 0);
    EXPECT_EQ(Count(QStringLiteral("movedl")), 0);
}

TEST_P(StockBillWindowTest, CountRoundTripRecordsTheGainOrLossAgainstTheBookQuantity) {
    Bought(1, {{1, 5}, {2, 4}});
    PrintsToPdf();
    TRegulateBillFrm frm;
    StartCount(frm);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("盘点单 - 新建"));
    // Item 1 has a book quantity of 5 and item 2 of 4 in warehouse 1. After PickWare the cursor
    // waits on the counted quantity.
    frm.PickWare(Ware(1));
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("ReguQty"));
    TypeCell(&frm, 0, "ReguQty", 3);
    frm.PickWare(Ware(2));
    TypeCell(&frm, 1, "ReguQty", 0); // counted nothing: the whole book quantity is lost
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "BookQty").toDouble(), 5);
    // Qty is counted minus book: 3 − 5 = −2, and Fund is −2 × 10 = −20. The second line gives 0 −
    // 4 = −4, so Fund is −40 and the header total is −60.
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Qty").toDouble(), -2);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Fund").toDouble(), -20);
    EXPECT_DOUBLE_EQ(Cell(&frm, 1, "Qty").toDouble(), -4);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    EXPECT_TRUE(frm.Current().Code.startsWith(QStringLiteral("PD")));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Fund from regulate")).toDouble(), -60);

    frm.CheckClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
    frm.UnChkClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Browse);

    // Counted again: the book quantity leaves the count's own lines out.
    TypeCell(&frm, 0, "ReguQty", 6);
    // Even though the saved count's lines are in the database, the book stays 5. Recounting 6
    // therefore gives 6 − 5 = 1, and the total becomes 10 − 40 = −30.
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "BookQty").toDouble(), 5);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Qty").toDouble(), 1);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Qty from regulatedl where WareId=1")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Fund from regulate")).toDouble(), -30);

    frm.PrintClick();
    // Counts print with template group 4.
    EXPECT_EQ(printedGroup, 4);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    if (CanReadPdf()) {
        const QString text = PdfText(pdf);
        for (const QString& expected : {QStringLiteral("盘点数量"), QStringLiteral("仓库: 仓库1"), QStringLiteral("-30.00")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    // Dropping removes the count and all its lines.
    frm.DropClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Closed);
    EXPECT_EQ(Count(QStringLiteral("regulate")), 0);
    EXPECT_EQ(Count(QStringLiteral("regulatedl")), 0);
}

TEST_P(StockBillWindowTest, SaveRefusesWhatTheDocumentsForbidAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<TDocumentFrm*()> enter;
        QString message;
    };
    // Each case builds a new window. Resetting this pointer destroys the previous one.
    std::unique_ptr<TDocumentFrm> frm;
    auto transfer = [&](int to, double qty) {
        auto* w = new TMoveBillFrm;
        frm.reset(w);
        StartTransfer(*w, 1, to);
        w->PickWare(Ware(1));
        // With qty 0 no value is typed, so the line keeps the quantity PickWare gave it, and the
        // save is expected to refuse that.
        if (qty != 0) TypeCell(w, 0, "Qty", qty);
        return w;
    };
    const QList<Case> cases{
        {"same warehouse", [&] { return transfer(1, 1); }, QStringLiteral("\r\n调入与调出不能是同一个仓库")},
        {"quantity 0", [&] { return transfer(2, 0); }, QStringLiteral("\r\n明细第 1 行数量必须大于0")},
        {"no handler",
         [&] {
             auto* w = transfer(2, 1);
             // Index −1 clears the handler, which triggers the required-field refusal.
             w->lkpHandman1->setCurrentIndex(-1);
             return w;
         },
         QStringLiteral("\r\n必须填写以下项目: 经手人")},
        {"empty counted quantity",
         [&] {
             // The counted quantity is never typed, and an empty counted quantity is refused.
             auto* w = new TRegulateBillFrm;
             frm.reset(w);
             StartCount(*w);
             w->PickWare(Ware(1));
             return w;
         },
         QStringLiteral("\r\n明细第 1 行盘点数量不能为空")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that Last() can only be this case's message.
        messages.boxes.clear();
        TDocumentFrm* w = c.enter();
        w->SaveClick();
        // A refused save leaves the bill in New. The table counts after the loop show that nothing
        // reached the database.
        EXPECT_EQ(w->State(), TDocumentFrm::New);
        EXPECT_EQ(messages.Last(), c.message);
    }
    EXPECT_EQ(Count(QStringLiteral("move")), 0);
    EXPECT_EQ(Count(QStringLiteral("regulate")), 0);
}

TEST_P(StockBillWindowTest, AddingALineNeedsTheIssuingWarehouse) {
    TMoveBillFrm frm;
    frm.NewClick();
    // No warehouse has been chosen, so the keyword is refused with a message, no line is added and
    // no picker is opened.
    frm.edtKeyword1->setText(QStringLiteral("W1"));
    frm.KeywordEntered();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n请先选择仓库.\t"));
    EXPECT_EQ(frm.Lines().RecordCount(), 0);
    EXPECT_EQ(frm.WarePicker(), nullptr);
}

TEST_P(StockBillWindowTest, TransferOverTheIssuingStockWarnsUnderOneAndIsRefusedUnderTwo) {
    Bought(1, {{1, 3}});
    QList<double> shown;
    // The view records the first row's stock quantity: 3 bought minus 5 transferred gives −2.
    SetNegativeStockView([&](TStockCheckSet& rows, bool) {
        rows.DataSet()->First();
        shown.append(rows.StockQtyFld->AsFloat());
    });
    // Setting 2 refuses the save and setting 1 only warns and saves. The refusing case runs first,
    // so the move table is still empty when it is checked.
    for (const auto& [setting, saved] : {std::pair{2, false}, std::pair{1, true}}) {
        SCOPED_TRACE(setting);
        // Setting 15 is stored before the window is created and is read at save.
        TKeyValue::SetValue(15, setting);
        shown.clear();
        TMoveBillFrm frm;
        StartTransfer(frm);
        frm.PickWare(Ware(1));
        TypeCell(&frm, 0, "Qty", 5);
        frm.SaveClick();
        EXPECT_EQ(shown, QList<double>{-2});
        EXPECT_EQ(frm.State(), saved ? TDocumentFrm::Browse : TDocumentFrm::New);
        EXPECT_EQ(Count(QStringLiteral("move")), saved ? 1 : 0);
    }
    // Setting 15 is put back to 0, the value the keyword test also uses before it saves.
    TKeyValue::SetValue(15, 0);
}

TEST_P(StockBillWindowTest, KeywordBoxAddsTheOnlyMatchBeepsOnNoneAndOpensThePickerOnSeveral) {
    Bought(1, {{2, 4}});
    // Item 3 gets a bar code so that it can be found by scanning. It is never bought.
    Database.Execute(QStringLiteral("update ware set Barcode='6901234' where Id=3"));
    TMoveBillFrm frm;
    frm.show();
    StartTransfer(frm);

    frm.edtKeyword1->setText(QStringLiteral("nothing-like-it"));
    frm.KeywordEntered();
    EXPECT_EQ(frm.Lines().RecordCount(), 0);
    // When nothing matches, no line is added and the text stays selected, so the next scan
    // overwrites it.
    EXPECT_EQ(frm.edtKeyword1->selectedText(), QStringLiteral("nothing-like-it"));

    frm.edtKeyword1->setText(QStringLiteral("货品2")); // in the name of one item
    frm.KeywordEntered();
    ASSERT_EQ(frm.Lines().RecordCount(), 1);
    EXPECT_EQ(Cell(&frm, 0, "WareCode").toString(), QStringLiteral("W2"));
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Price").toDouble(), 10);
    // A single match clears the box for the next keyword. W2 was bought at 10, so its Price is 10.
    EXPECT_TRUE(frm.edtKeyword1->text().isEmpty());

    frm.edtKeyword1->setText(QStringLiteral("6901234")); // a scanned bar code is the item itself
    frm.KeywordEntered();
    ASSERT_EQ(frm.Lines().RecordCount(), 2);
    EXPECT_EQ(Cell(&frm, 1, "WareCode").toString(), QStringLiteral("W3"));

    frm.edtKeyword1->setText(QStringLiteral("货品")); // in every item's name
    frm.KeywordEntered();
    // Several matches add nothing and open the picker instead.
    EXPECT_EQ(frm.Lines().RecordCount(), 2);
    ASSERT_NE(frm.WarePicker(), nullptr);
    EXPECT_TRUE(frm.WarePicker()->isVisible());

    // Approved, a pick from the open picker adds nothing.
    TypeCell(&frm, 0, "Qty", 1);
    TypeCell(&frm, 1, "Qty", 1);
    // W3 was never bought into warehouse 1, so setting 15 is 0 before the save.
    TKeyValue::SetValue(15, 0);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    frm.CheckClick();
    // Once the bill is approved, a pick from the still-open picker is refused and adds no line.
    EXPECT_FALSE(frm.WarePicker()->OnPick(Ware(1)));
    EXPECT_EQ(frm.Lines().RecordCount(), 2);
}

TEST_P(StockBillWindowTest, CountFinderOpensOnThisMonthAndResetThenQueryListsEveryCount) {
    Bought(1, {{1, 5}});
    QList<int> ids;
    // Two counts of item 1, each saved with 5 counted; their ids are kept in order.
    for (int i = 0; i < 2; ++i) {
        TRegulateBillFrm frm;
        StartCount(frm);
        frm.PickWare(Ware(1));
        TypeCell(&frm, 0, "ReguQty", 5);
        frm.SaveClick();
        ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
        ids << frm.Current().Id;
    }
    // The first count is moved two months back, outside the finder's opening month.
    Database.Execute(QStringLiteral("update regulate set BizDate=:D where Id=:Id"),
                     {DBParam("D", QDate::currentDate().addMonths(-2)), DBParam("Id", ids[0])});
    TRegulateBillFrm frm;
    TRegulateFinderFrm* finder = frm.EnsureFinder();
    EXPECT_EQ(finder->windowTitle(), QStringLiteral("盘点查找"));
    // On opening, the finder lists only this month's count, the second one.
    ASSERT_EQ(finder->List().RecordCount(), 1);
    EXPECT_EQ(finder->CurrentId(), ids[1]);
    finder->Reset();
    finder->Query();
    // Reset then Query widens the search, so both counts are listed, and the first row is the
    // first count.
    ASSERT_EQ(finder->List().RecordCount(), 2);
    finder->List().DataSet()->First();
    finder->Open();
    EXPECT_EQ(frm.Current().Id, ids[0]);
    // Next walks the finder's list and stays at its end.
    frm.NextClick();
    EXPECT_EQ(frm.Current().Id, ids[1]);
    frm.NextClick();
    EXPECT_EQ(frm.Current().Id, ids[1]);

    TMoveBillFrm move;
    TMoveFinderFrm* moves = move.EnsureFinder();
    EXPECT_EQ(moves->windowTitle(), QStringLiteral("调拨查找"));
    // No transfers exist, so the transfer finder opens with an empty list.
    EXPECT_EQ(moves->List().RecordCount(), 0);
}

TEST_P(StockBillWindowTest, TheFacadeOpensTransfersAndCountsByKindAndFromTheMenuNames) {
    Tmallwm mall;
    EXPECT_TRUE(mall.Has(QStringLiteral("MoveBillAction1")));
    EXPECT_TRUE(mall.Has(QStringLiteral("RegulateBillAction1")));
    // On an empty database: the not-found message with 0 and an empty window; "新建" starts one.
    EXPECT_FALSE(mall.ShowBill(4, nullptr, 0));
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n对不起,找不到单据(0),请刷新检查."));
    // The facade's window is taken into a unique_ptr so that it is destroyed at the end of the
    // test.
    std::unique_ptr<TMoveBillFrm> empty(Shown<TMoveBillFrm>());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->State(), TDocumentFrm::Closed);
    empty->NewClick();
    EXPECT_EQ(empty->State(), TDocumentFrm::New);

    Bought(1, {{1, 5}});
    TRegulateBillFrm frm;
    StartCount(frm);
    frm.PickWare(Ware(1));
    TypeCell(&frm, 0, "ReguQty", 4);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    // Hidden so that Shown finds the window the facade opens rather than this one.
    frm.hide();
    EXPECT_TRUE(mall.ShowBill(5, nullptr, frm.Current().Id));
    std::unique_ptr<TRegulateBillFrm> opened(Shown<TRegulateBillFrm>());
    ASSERT_NE(opened, nullptr);
    // The facade's window loaded the saved count by id.
    EXPECT_EQ(opened->Current().Code, frm.Current().Code);
}

TEST_P(StockBillWindowTest, AWholeCountIsEnteredFromTheKeyboard) {
    Bought(1, {{1, 5}});
    TRegulateBillFrm frm;
    frm.show();
    QApplication::setActiveWindow(&frm);
    // Ctrl+N starts a new count and puts the focus on the date. Each Return then moves to the next
    // field.
    QTest::keyClick(&frm, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Focus(), frm.dtpDate1) << FocusName().toStdString();
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.lkpHouse1) << FocusName().toStdString();
    // Down picks the first entry of the lookup before Return moves on.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.lkpHandman1) << FocusName().toStdString();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.edtNote1) << FocusName().toStdString();
    Type(QStringLiteral("月末"));
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.DBGrid1) << FocusName().toStdString();
    // Enter in the empty grid goes to the keyword box, not to the picker.
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.edtKeyword1) << FocusName().toStdString();
    Type(QStringLiteral("W1"));
    // The single match adds a line, and the cursor waits on its counted quantity.
    Key(Qt::Key_Return);
    ASSERT_EQ(frm.Lines().RecordCount(), 1);
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("ReguQty"));
    Type(QStringLiteral("7"));
    // Tab commits the typed 7, so Qty becomes 7 − 5 = 2.
    Key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "ReguQty").toDouble(), 7);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Qty").toDouble(), 2);
    // Ctrl+S saves and F9 approves, which stamps CheckTime.
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    Key(Qt::Key_F9);
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
    EXPECT_EQ(Count(QStringLiteral("regulate"), QStringLiteral("CheckTime is not null")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select [Note] from regulate")).toString(), QStringLiteral("月末"));
}

TEST_P(StockBillWindowTest, AColourBySizeGridShowsBookBesideCountedAndWritesOneLineWithItsSizeLinePerCell) {
    // A purchase holds each goods item once.
    Bought(1, {{1, 5, QStringLiteral("红"), QStringLiteral("37")}});
    Bought(1, {{1, 3, QStringLiteral("蓝"), QStringLiteral("38")}});
    TRegulateBillFrm frm;
    StartCount(frm);
    frm.PickWare(Ware(1));
    // The picked line becomes the red 37 line with 4 counted.
    TypeCell(&frm, 0, "Color", QStringLiteral("红"));
    TypeCell(&frm, 0, "Size", QStringLiteral("37"));
    TypeCell(&frm, 0, "ReguQty", 4);

    // The grid holds the book quantity per cell and the counted quantity where a line exists. Blue
    // 38 has no line, so its counted quantity is empty.
    TColorSizeGrid grid = frm.ColorSizesOf(1);
    const int red = grid.ColorIndex(QStringLiteral("红")), blue = grid.ColorIndex(QStringLiteral("蓝"));
    const int s37 = grid.SizeIndex(QStringLiteral("37")), s38 = grid.SizeIndex(QStringLiteral("38"));
    ASSERT_TRUE(red >= 0 && blue >= 0 && s37 >= 0 && s38 >= 0);
    EXPECT_DOUBLE_EQ(grid.Book(red, s37), 5);
    EXPECT_DOUBLE_EQ(grid.Book(blue, s38), 3);
    EXPECT_EQ(grid.Qty(red, s37), std::optional<double>(4));
    EXPECT_EQ(grid.Qty(blue, s38), std::nullopt);

    // The dialog shows each size's book quantity beside the counted one and reads what is typed.
    TColorSizeFrm dialog(QStringLiteral("W1 货品1"), grid, true);
    EXPECT_EQ(dialog.Table1->horizontalHeaderItem(s37 * 2)->text(), QStringLiteral("37 账面"));
    EXPECT_EQ(dialog.Table1->horizontalHeaderItem(s37 * 2 + 1)->text(), QStringLiteral("37 盘点"));
    EXPECT_EQ(dialog.Table1->item(red, s37 * 2)->text(), QStringLiteral("5"));
    // Red has nothing in size 38, so its book cell is blank rather than 0.
    EXPECT_EQ(dialog.Table1->item(red, s38 * 2)->text(), QString()); // none there
    EXPECT_FALSE(dialog.Table1->item(red, s37 * 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(dialog.Table1->item(red, s37 * 2 + 1)->text(), QStringLiteral("4"));
    dialog.Table1->item(red, s37 * 2 + 1)->setText(QStringLiteral("6"));
    dialog.Table1->item(blue, s38 * 2 + 1)->setText(QStringLiteral("1"));
    // Red 37 becomes 6 − 5 = 1 on the existing line. Blue 38 is added as a new line with 1 − 3 =
    // −2.
    frm.ApplyColorSizes(1, dialog.Result());

    ASSERT_EQ(frm.Lines().RecordCount(), 2);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Qty").toDouble(), 1);
    EXPECT_EQ(Cell(&frm, 1, "Color").toString(), QStringLiteral("蓝"));
    EXPECT_DOUBLE_EQ(Cell(&frm, 1, "BookQty").toDouble(), 3);
    EXPECT_DOUBLE_EQ(Cell(&frm, 1, "Qty").toDouble(), -2);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    auto sizeLine = [&](int sizeId) {
        QSqlQuery q = Database.OpenQuery(
            QStringLiteral("select Qty, BookQty, ReguQty from regulatedlsizes where SizeId=:S"), {DBParam("S", sizeId)});
        // Returns Qty, BookQty and ReguQty of the size line, or an empty list when there is none.
        return q.next() ? QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()} : QList<int>{};
    };
    // The totals are kept on each size line: red 37 gives {1, 5, 6} and blue 38 gives {−2, 3, 1}.
    EXPECT_EQ(sizeLine(grid.Sizes()[s37].Id), (QList<int>{1, 5, 6}));
    EXPECT_EQ(sizeLine(grid.Sizes()[s38].Id), (QList<int>{-2, 3, 1}));

    // An emptied cell takes its line, and its size line, away.
    grid = frm.ColorSizesOf(1);
    grid.SetQty(red, s37, std::nullopt);
    frm.ApplyColorSizes(1, grid);
    EXPECT_EQ(frm.State(), TDocumentFrm::Modified);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("regulatedl")), 1);
    EXPECT_EQ(Count(QStringLiteral("regulatedlsizes")), 1);
}

TEST_P(StockBillWindowTest, ATransferEnteredInTheColourBySizeGridMovesEachCellWithItsSizeLine) {
    Bought(1, {{1, 5, QStringLiteral("红"), QStringLiteral("37")}});
    TMoveBillFrm frm;
    StartTransfer(frm);
    frm.PickWare(Ware(1));
    // The picked line is deleted because the grid starts from the item, not from a line.
    frm.Lines().DataSet()->Delete(); // the grid works from the item, not from a line
    TColorSizeGrid grid = frm.ColorSizesOf(1);
    const int red = grid.ColorIndex(QStringLiteral("红")), s37 = grid.SizeIndex(QStringLiteral("37"));
    ASSERT_TRUE(red >= 0 && s37 >= 0);
    // A transfer has no book side, so every cell reads 0 there.
    EXPECT_DOUBLE_EQ(grid.Book(red, s37), 0); // a transfer shows no book quantities
    grid.SetQty(red, s37, 2);
    frm.ApplyColorSizes(1, grid);
    ASSERT_EQ(frm.Lines().RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Price").toDouble(), 10);
    // Price is the purchase cost of 10, so 2 moved gives a Fund of 20.
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Fund").toDouble(), 20);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    // The cell's size is written to the line, and its quantity to the size line of that size.
    EXPECT_EQ(Scalar(QStringLiteral("select [Size] from movedl")).toString(), QStringLiteral("37"));
    EXPECT_EQ(Scalar(QStringLiteral("select Qty from movedlsizes where SizeId=:S"), {DBParam("S", grid.Sizes()[s37].Id)})
                  .toInt(),
              2);
}

// Opened on a freshly picked line (no colour, no size), the grid replaces that line: no empty
// line is left behind to refuse the save.
TEST_P(StockBillWindowTest, TheColourBySizeGridReplacesTheLineItWasOpenedOn) {
    Bought(1, {{1, 5, QStringLiteral("红"), QStringLiteral("37")}, {1, 5, QStringLiteral("蓝"), QStringLiteral("38")}});
    TMoveBillFrm frm;
    StartTransfer(frm);
    frm.PickWare(Ware(1));
    TColorSizeGrid grid = frm.ColorSizesOf(1);
    const int red = grid.ColorIndex(QStringLiteral("红")), blue = grid.ColorIndex(QStringLiteral("蓝"));
    const int s37 = grid.SizeIndex(QStringLiteral("37")), s38 = grid.SizeIndex(QStringLiteral("38"));
    ASSERT_TRUE(red >= 0 && blue >= 0 && s37 >= 0 && s38 >= 0);
    grid.SetQty(red, s37, 2);
    grid.SetQty(blue, s38, 1);
    // The third argument is the row the grid was opened on. That empty line is replaced by the two
    // cells.
    frm.ApplyColorSizes(1, grid, 0);
    ASSERT_EQ(frm.Lines().RecordCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(Cell(&frm, row, "Color").toString().isEmpty());
        EXPECT_DOUBLE_EQ(Cell(&frm, row, "Price").toDouble(), 10);
    }
    // Row 1 is the blue 38 line: 1 × 10 = 10.
    EXPECT_DOUBLE_EQ(Cell(&frm, 1, "Fund").toDouble(), 10);
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("movedl")), 2);
}

TEST_P(StockBillWindowTest, ACountsBookQuantitiesFollowItsWarehouseAndDate) {
    Bought(1, {{1, 5}});
    TRegulateBillFrm frm;
    StartCount(frm);
    frm.PickWare(Ware(1));
    TypeCell(&frm, 0, "ReguQty", 3);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "BookQty").toDouble(), 5);
    // Warehouse 2 holds none, so the book quantity is 0 and Qty becomes 3 − 0 = 3. Going back to
    // warehouse 1 gives 3 − 5 = −2.
    frm.lkpHouse1->SelectById(2);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "BookQty").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Qty").toDouble(), 3);
    frm.lkpHouse1->SelectById(1);
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "Qty").toDouble(), -2);
    // Ten days back is before the purchase, so the book quantity falls to 0.
    frm.dtpDate1->SetAsDate(QDate::currentDate().addDays(-10)); // before the purchase
    EXPECT_DOUBLE_EQ(Cell(&frm, 0, "BookQty").toDouble(), 0);
}
