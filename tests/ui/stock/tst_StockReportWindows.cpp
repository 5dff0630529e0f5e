// The stock report windows as a clerk uses them, offscreen: the stock list, the movement
// summaries, the ledger with a cost explained, the warning list and the carry-forward window.
// Screenshots go where TRADEBOOK_SCREENSHOT_DIR points (docs/screenshots when refreshing them),
// else to a temporary folder.

#include "support/DbTest.h"
#include "support/RecordingMessenger.h"
#include "ui/support/FirstTemplate.h"

#include "core/Errors.h"
#include "core/SettingKeys.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "stock/TCostCalc.h"
#include "stock/TStockBook.h"
#include "stock/TStockCarrier.h"
#include "stock/TStockIoSums.h"
#include "stock/TStockIoTypeSums.h"
#include "stock/TStockSet.h"
#include "stock/TStockWarning.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/shell/TApplication.h"
#include "ui/shell/Tmallwm.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "ui/stock/StockBillOpener.h"
#include "ui/stock/TCarrierFrm.h"
#include "ui/stock/TCostExplainFrm.h"
#include "ui/stock/TStockBookFrm.h"
#include "ui/stock/TStockIoSumsFrm.h"
#include "ui/stock/TStockListFrm.h"
#include "ui/stock/TStockWarningFrm.h"

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// Fixture for the stock report windows. Each test gets a fresh database with two warehouses, one
// supplier and one client. It logs in as "sa" and records three things: the message boxes shown,
// the exception texts that reach the application handler, and each document a window asks to open.
class StockReportWindows : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base fixture skipped the test, nothing below may touch the database.
        if (IsSkipped()) return;
        // The schema has to exist before the operator is loaded and before any of the inserts
        // below.
        CreateDatabase(Database);
        Operator.Load("sa");
        // The display settings are reset to a default-constructed value, so one test's settings
        // never leak into the next.
        DisplaySettings = TDisplaySettings{};
        SetMessenger(&messages);
        // A failing action lands here instead of in a dialog, and its text is appended to errors.
        // The carry-forward test reads errors.last() to see a refusal.
        TApplication::SetExceptionHandler([this](std::exception_ptr e) { errors << TApplication::ErrorMessage(e); });
        // Opening a document only records (kind, id) and reports success. OpenBillClick and
        // OpenLayerBill can then be checked through opened without a real document window.
        SetStockBillOpener([this](int kind, QWidget*, int id) {
            opened << qMakePair(kind, id);
            return true;
        });
        // Warehouses 1 and 2 are both needed, because Move takes goods from 1 to 2. Each name is
        // the fixed prefix followed by the id.
        for (int id : {1, 2})
            Database.Execute("insert into warehouse (Id, Name) values (:Id, :Name)",
                             {DBParam("Id", id), DBParam("Name", QStringLiteral("仓库%1").arg(id))});
        Database.Execute("insert into supplier (Id, Name) values (1, '供应商甲')");
        // Buy and Sell both store ClientId 1, so this row and the supplier row must exist before
        // SmallFirm runs.
        Database.Execute("insert into client (Id, Name) values (1, '客户甲')");
    }
    // Undone in reverse order of SetUp. The opener and exception handler lambdas capture this, so
    // they must be cleared before the fixture is destroyed.
    void TearDown() override {
        SetStockBillOpener({});
        TApplication::SetExceptionHandler({});
        SetMessenger(nullptr);
        Operator.Clear();
        DbTest::TearDown();
    }

    // Ids come from m_ware starting at 1, so the first goods item added is Id 1. The menu test
    // relies on that for the ledger's first goods item. PartNo, Brand and Unit are the same for
    // every item, which is why the ledger test expects "60x90".
    int AddWare(const QString& code, const QString& name, int method) {
        const int id = ++m_ware;
        Database.Execute("insert into ware (Id, Code, Name, PartNo, Brand, Unit, CostId) values (:Id, :Code, :Name, "
                         "'60x90', '远航', '件', :CostId)",
                         {DBParam("Id", id), DBParam("Code", code), DBParam("Name", name), DBParam("CostId", method)});
        return id;
    }
    // One document of one line; returns the line's dlId.
    int Line(const QString& header, const QString& columns, const QVariantList& values, const QDate& date, int ware,
             double qty, double price) {
        // m_doc is shared by every document table, so ids are unique across buy, sale and move,
        // and each document's Id equals its one line's dlId. Example: SmallFirm's third call, the
        // sale, gets id 3 and Code "sale-3".
        const int id = ++m_doc;
        // Each column name becomes a ":name" placeholder bound to the value at the same position.
        // QList::value gives an invalid QVariant when there are fewer values than names.
        QStringList names = columns.split(u','), params;
        TDBParameters bound{DBParam("Id", id), DBParam("Code", QStringLiteral("%1-%2").arg(header).arg(id)),
                            DBParam("BizDate", date)};
        for (int i = 0; i < names.size(); ++i) {
            params << u':' + names[i];
            bound << DBParam(names[i], values.value(i));
        }
        // For Buy this runs "insert into buy (Id, Code, BizDate, Billman, ClientId,HouseId,TypeId)
        // values (:Id, :Code, :BizDate, 'sa', :ClientId,:HouseId,:TypeId)".
        Database.Execute(QStringLiteral("insert into %1 (Id, Code, BizDate, Billman, %2) values (:Id, :Code, :BizDate, "
                                        "'sa', %3)")
                             .arg(header, columns, params.join(u',')),
                         bound);
        // The line table is the header name plus "dl". Fund is computed here: the shirt sale gives
        // 26 × 88 = 2288.
        Database.Execute(QStringLiteral("insert into %1dl (dlId, MastId, WareId, Qty, Price, Fund) values (:dlId, :MastId, "
                                        ":WareId, :Qty, :Price, :Fund)")
                             .arg(header),
                         {DBParam("dlId", id), DBParam("MastId", id), DBParam("WareId", ware), DBParam("Qty", qty),
                          DBParam("Price", price), DBParam("Fund", qty * price)});
        return id;
    }
    int Buy(const QDate& d, int house, int ware, double qty, double price) {
        // Buy and Sell differ only in their table. Both store client 1, the given warehouse and
        // type 1.
        return Line("buy", "ClientId,HouseId,TypeId", {1, house, 1}, d, ware, qty, price);
    }
    int Sell(const QDate& d, int house, int ware, double qty, double price) {
        return Line("sale", "ClientId,HouseId,TypeId", {1, house, 1}, d, ware, qty, price);
    }
    int Move(const QDate& d, int from, int to, int ware, double qty, double price) {
        // A transfer has no client. OutId and InId name the two warehouses.
        return Line("move", "OutId,InId", {from, to}, d, ware, qty, price);
    }

    // A small firm: three goods items bought, sold and moved over two months.
    void SmallFirm() {
        // m1 is one month before today, which always falls in the previous month. m0 is the first
        // day of this month, so all of this month's lines share one date.
        const QDate today = QDate::currentDate();
        const QDate m1 = today.addMonths(-1), m0(today.year(), today.month(), 1);
        // Resulting stock in warehouse 1: shirt 20 + 30 − 26 − 4 = 20 (plus 4 in warehouse 2),
        // coat 8 − 3 = 5, scarf −2. The three cost methods give the ledger test one item of each.
        shirt = AddWare("A100", QStringLiteral("纯棉衬衫"), CostMethod::FirstInFirstOut);
        coat = AddWare("A200", QStringLiteral("羊毛大衣"), CostMethod::MovingAverage);
        scarf = AddWare("B300", QStringLiteral("丝巾"), CostMethod::MonthlyAverage);
        Buy(m1, 1, shirt, 20, 45);
        Buy(m0, 1, shirt, 30, 48);
        // The sale line's dlId is kept for the ledger and the cost explanation.
        saleLine = Sell(m0, 1, shirt, 26, 88);
        Move(m0, 1, 2, shirt, 4, 45);
        Buy(m1, 1, coat, 8, 320);
        Sell(m0, 1, coat, 3, 560);
        Sell(m0, 1, scarf, 2, 60); // sold before any came in
    }

    // Uses TRADEBOOK_SCREENSHOT_DIR when it is set, otherwise the temporary folder. mkpath creates
    // the folder when it is missing.
    QString PathOf(const QString& name) {
        const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }
    // The window is shown and pending events are processed before grab, so the picture is laid
    // out. A width of 300 or less fails the test. A failed save reports the path.
    static void Save(QWidget* window, const QString& path) {
        window->show();
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        EXPECT_GT(shot.width(), 300);
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
    // Returns the first column of the first row, or an invalid QVariant when no row comes back.
    // "count(*)" always yields one row.
    static QVariant Scalar(const QString& sql) {
        QSqlQuery q = Database.OpenQuery(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    RecordingMessenger messages;
    QStringList errors; // what reached the application's handler
    // (kind, id) pairs passed to the opener hook, in call order.
    QList<QPair<int, int>> opened;
    QTemporaryDir temp;
    // These stay 0 until SmallFirm runs.
    int shirt = 0, coat = 0, scarf = 0, saleLine = 0;
    // Both counters start at 0, so the first goods item and the first document each get id 1.
    int m_ware = 0, m_doc = 0;
};

INSTANTIATE_DB_TEST(StockReportWindows);

TEST_P(StockReportWindows, StockListComputesTheChosenWarehouseAndDrawsStockBelowZeroInRed) {
    SmallFirm();
    QPointer<TStockListFrm> frm = new TStockListFrm;
    frm->lkpHouse1->SelectById(1);
    // Asking for the ledger before any query only shows the message telling the clerk to open the
    // data set first.
    frm->DetailClick(); // never computed
    EXPECT_EQ(messages.Last().trimmed(), QStringLiteral("请先打开数据集再操作."));
    frm->Query();
    TStockSet& stock = frm->Stock();
    // One row per goods item: shirt, coat and scarf.
    ASSERT_EQ(stock.RecordCount(), 3);
    EXPECT_TRUE(frm->lblTime1->text().startsWith(QStringLiteral("用时 ")));
    EXPECT_FALSE(frm->ProgressBar1->isVisible());
    ASSERT_TRUE(stock.DataSet()->Locate("WareId", scarf));
    // The scarf was only sold, 2 pieces, so it stands at −2. Its row is drawn red.
    EXPECT_EQ(stock.StockQtyFld->AsFloat(), -2);
    EXPECT_EQ(frm->DBGrid1->RowTextColor(stock.DataSet()->RecNo()), QColor(Qt::red));
    // Rounded half to even: -0.5 is drawn as it is, -0.6 and -1.5 red.
    EXPECT_FALSE(StockBelowZero(-0.5));
    EXPECT_TRUE(StockBelowZero(-0.6));
    EXPECT_TRUE(StockBelowZero(-1.5));
    EXPECT_FALSE(StockBelowZero(0.4));

    // The hide box filters at once, without a new query.
    frm->chkHideZero1->setChecked(true);
    // Nothing is at zero yet, so hiding removes no row.
    EXPECT_EQ(stock.RecordCount(), 3);
    // Id 99 is written directly, so m_ware is untouched. This item has no documents and therefore
    // zero stock.
    Database.Execute("insert into ware (Id, Code, Name, CostId) values (99, 'Z9', '零库存', 1)");
    frm->Query();
    // The new query keeps the check box's filter: the zero row stays hidden until the box is
    // cleared.
    EXPECT_EQ(stock.RecordCount(), 3);
    frm->chkHideZero1->setChecked(false);
    EXPECT_EQ(stock.RecordCount(), 4);

    // Without a warehouse every goods item is at zero, and "明细" opens the ledger for none.
    frm->lkpHouse1->setCurrentIndex(-1);
    frm->Query();
    EXPECT_EQ(stock.SumOf(stock.StockQtyFld), 0);
    ASSERT_TRUE(stock.DataSet()->Locate("WareId", shirt));
    frm->DetailClick();
    // The ledger is found among the top-level widgets. With several matches, the last one wins.
    TStockBookFrm* book = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TStockBookFrm*>(w)) book = b;
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->WareId(), shirt);
    EXPECT_EQ(book->lkpHouse1->currentIndex(), -1);
    delete book;

    // Warehouse 1 is selected again so the screenshot shows the red scarf row.
    frm->lkpHouse1->SelectById(1);
    frm->Query();
    Save(frm, PathOf(QStringLiteral("stock-list-with-negative-stock-in-red.png")));
    delete frm;
}

TEST_P(StockReportWindows, StockListKeepsItsSortBetweenOpenings) {
    SmallFirm();
    // Both the sort and its label come from the settings. With "Code DESC", B300 is the highest of
    // A100, A200 and B300, so it comes first.
    TKeyValue::SetValue(SettingKey::StockListSort, QStringLiteral("Code DESC"));
    TKeyValue::SetValue(SettingKey::StockListSortLabels, QStringLiteral("货号 降序"));
    {
        TStockListFrm frm;
        EXPECT_EQ(frm.edtSort1->text(), QStringLiteral("货号 降序"));
        frm.lkpHouse1->SelectById(1);
        frm.Query();
        frm.Stock().DataSet()->First();
        EXPECT_EQ(frm.Stock().WareCodeFld->AsString(), QStringLiteral("B300"));
        // "重置" empties the label box; the kept sort still holds.
        frm.Reset();
        EXPECT_TRUE(frm.edtSort1->text().isEmpty());
        frm.Query();
        frm.Stock().DataSet()->First();
        EXPECT_EQ(frm.Stock().WareCodeFld->AsString(), QStringLiteral("B300"));
    }
    // Destroying the window leaves the stored sort as it was.
    EXPECT_EQ(TKeyValue::GetString(SettingKey::StockListSort), QStringLiteral("Code DESC"));
}

TEST_P(StockReportWindows, SummariesWindowComputesEachReportInItsOwnGrid) {
    SmallFirm();
    TStockIoSumsFrm frm;
    frm.lkpHouse1->SelectById(1);
    // Two months back covers last month's purchases.
    frm.dtpBegin1->SetAsDate(QDate::currentDate().addMonths(-2));
    frm.Query();
    ASSERT_NE(frm.Sums(), nullptr);
    EXPECT_EQ(frm.Sums()->RecordCount(), 3);
    // The by-type report does not exist until it is chosen in the combo box.
    EXPECT_EQ(frm.TypeSums(), nullptr);
    frm.cbxReport1->setCurrentIndex(TStockIoSumsFrm::IoTypeSums);
    ASSERT_NE(frm.TypeSums(), nullptr);
    // The by-type report has its own grid, DBGrid2.
    EXPECT_EQ(frm.CurrentGrid()->objectName(), QStringLiteral("DBGrid2"));
    frm.Query();
    ASSERT_TRUE(frm.TypeSums()->DataSet()->Locate("WareId", shirt));
    // The 4 shirts moved to warehouse 2.
    EXPECT_EQ(frm.TypeSums()->MoveOutQtyFld->AsFloat(), 4);
    // 20 + 30 shirts plus 8 coats = 58. The scarf had nothing in.
    EXPECT_EQ(frm.TypeSums()->SumOf(frm.TypeSums()->InQtyFld), 58);
    EXPECT_FALSE(frm.CurrentGrid()->FooterText(frm.TypeSums()->InQtyFld).isEmpty());
    frm.chkHide1->setChecked(true);
    // Every goods item had movement, so hiding keeps all three rows.
    EXPECT_EQ(frm.TypeSums()->RecordCount(), 3);
    Save(&frm, PathOf(QStringLiteral("stock-movement-summary-by-type.png")));
}

// Seen in use: the summary's amount columns were 64 px, so 23,876.12 showed as "23,876…" and
// the sum under it lost its first digit.
TEST_P(StockReportWindows, SummaryAmountColumnsHoldMillionsWithTheirSeparators) {
    SmallFirm();
    TStockIoSumsFrm frm;
    frm.lkpHouse1->SelectById(1);
    frm.Query();
    TqyDBGrid* grid = frm.CurrentGrid();
    // The widest expected amount, "9,999,999.99", plus 5 pixels.
    const int needed = grid->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.99")) + 5;
    int amounts = 0;
    for (int p = 0; p < grid->ColumnCount(); ++p)
        if (const TField* f = grid->ColumnField(p); f && f->DisplayFormat == QStringLiteral(",0.00")) {
            ++amounts;
            EXPECT_GE(grid->ColumnWidth(p), needed) << f->FieldName.toStdString();
        }
    EXPECT_GE(amounts, 4);
}

// The keyboard alone: Return in a condition that does not move on (a date) runs the query,
// Return in the result grid does not run it again. (Text boxes move on to the next field.)
TEST_P(StockReportWindows, ReturnInAConditionRunsTheQuery) {
    SmallFirm();
    TStockIoSumsFrm frm;
    frm.show();
    // The window must be active for the key clicks to reach its widgets.
    QApplication::setActiveWindow(&frm);
    frm.lkpHouse1->SelectById(1);
    frm.dtpBegin1->SetAsDate(QDate::currentDate().addMonths(-2));
    frm.dtpEnd1->setFocus();
    QTest::keyClick(frm.dtpEnd1, Qt::Key_Return);
    ASSERT_NE(frm.Sums(), nullptr);
    EXPECT_EQ(frm.Sums()->RecordCount(), 3);
    // A query writes the time label, so the label staying empty shows no query ran.
    frm.lblTime1->clear();
    frm.CurrentGrid()->setFocus();
    QTest::keyClick(frm.CurrentGrid(), Qt::Key_Return);
    EXPECT_TRUE(frm.lblTime1->text().isEmpty()) << "no second query from the grid";
}

TEST_P(StockReportWindows, LedgerOpensDocumentsAndExplainsTheCostOfASale) {
    SmallFirm();
    // Opens the ledger for the shirt in warehouse 1.
    TStockBookFrm* frm = TStockBookFrm::ShowFor(nullptr, shirt, 1);
    EXPECT_EQ(frm->edtWare1->text(), QStringLiteral("纯棉衬衫"));
    EXPECT_EQ(frm->edtPartNo2->text(), QStringLiteral("60x90"));
    EXPECT_FALSE(frm->edtCostName1->text().isEmpty());
    TStockBook& book = frm->Book();
    // The month: an opening line from last month, the purchase, the sale and the transfer out.
    ASSERT_EQ(book.RecordCount(), 4);
    book.DataSet()->First();
    // The opening line comes first and has no document behind it.
    EXPECT_EQ(book.TypeIdFld->AsInteger(), OpeningLineType);
    frm->OpenBillClick();
    EXPECT_TRUE(opened.isEmpty()); // the opening line has no document
    book.DataSet()->Next();
    frm->OpenBillClick();
    ASSERT_EQ(opened.size(), 1);
    // The second row is the purchase. The hook receives kind 0 and that row's BillId.
    EXPECT_EQ(opened.last().first, 0);
    EXPECT_EQ(opened.last().second, book.BillIdFld->AsInteger());

    // FIFO, the smaller issue of the day first: the transfer takes 4 of last month's 20 at 45, the
    // sale the other 16 and 10 of this month's at 48.
    ASSERT_TRUE(book.DataSet()->Locate("dlId", saleLine));
    // 16 × 45 + 10 × 48 = 720 + 480 = 1200.
    EXPECT_DOUBLE_EQ(book.CostFundFld->AsFloat(), 16 * 45 + 10 * 48);
    TCostExplainFrm explain(saleLine);
    ASSERT_NE(explain.grdLayers1, nullptr);
    // One layer each for the 45 and 48 purchases the sale drew on.
    EXPECT_EQ(explain.Layers()->RecordCount(), 2);
    explain.Layers()->DataSet()->Last();
    // Opening a layer's document also goes through the hook with kind 0.
    explain.OpenLayerBill();
    EXPECT_EQ(opened.last().first, 0);
    // The cost label carries the same 1200 worked out above.
    EXPECT_TRUE(explain.lblCost1->text().contains(QStringLiteral("1200.00")));
    Save(frm, PathOf(QStringLiteral("stock-ledger-fifo.png")));
    Save(&explain, PathOf(QStringLiteral("stock-ledger-cost-explained.png")));

    // ">>" steps to the next goods item and runs the query.
    frm->btnNext1->click();
    EXPECT_EQ(frm->WareId(), coat);
    // The coat has last month's purchase as its opening line and this month's sale.
    EXPECT_EQ(book.RecordCount(), 2);
    frm->btnPrior1->click();
    EXPECT_EQ(frm->WareId(), shirt);
    delete frm;

    // Without the right to see costs there is no explanation.
    Operator.Clear();
    Operator.LoginId = QStringLiteral("clerk");
    // A login whose only right is 32. With it, Execute throws EAbort instead of opening the
    // window.
    Operator.Rights = QStringLiteral(",32,");
    EXPECT_THROW(TCostExplainFrm::Execute(nullptr, saleLine), EAbort);
}

TEST_P(StockReportWindows, WarningWindowListsGoodsOutsideTheirLimits) {
    SmallFirm();
    // The coat's 5 pieces are now under its minimum of 50.
    Database.Execute("update ware set MinQty=50 where Id=:Id", {DBParam("Id", coat)});
    TStockWarningFrm frm;
    frm.Query();
    ASSERT_EQ(frm.Warning().RecordCount(), 1);
    // 8 bought − 3 sold.
    EXPECT_EQ(frm.Warning().StockQtyFld->AsFloat(), 5);
    EXPECT_TRUE(frm.lblTime1->text().startsWith(QStringLiteral("用时 ")));
}

TEST_P(StockReportWindows, CarryWindowCarriesForwardAndReverses) {
    SmallFirm();
    // The first day of this month minus one day, i.e. the last day of last month, as "yyyy-MM-dd".
    const QString firstDay = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
                                 .addDays(-1)
                                 .toString(QStringLiteral("yyyy-MM-dd"));
    {
        TCarrierFrm frm;
        // A fresh database has no carry-forward yet.
        EXPECT_EQ(frm.lblLast1->text(), QStringLiteral("6.上次结转日期是:(未曾结转过)"));
        Save(&frm, PathOf(QStringLiteral("stock-carry-forward-window.png")));
        frm.dtpDate1->SetAsDate(QDate::fromString(firstDay, Qt::ISODate));
        frm.CarryClick();
        // Two boxes are shown in order: the confirmation question, then the success message.
        ASSERT_GE(messages.boxes.size(), 2);
        EXPECT_EQ(messages.boxes[messages.boxes.size() - 2].text.trimmed(), QStringLiteral("确定要结转至 %1 吗?").arg(firstDay));
        EXPECT_EQ(messages.Last().trimmed(), QStringLiteral("结转操作成功!"));
        EXPECT_EQ(frm.result(), QDialog::Accepted);
    }
    // A successful carry-forward leaves exactly one row in carry.
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 1);
    {
        TCarrierFrm frm;
        EXPECT_EQ(frm.lblLast1->text(), QStringLiteral("6.上次结转日期是:") + firstDay);
        // A date before the last carry-forward is refused and the window stays open.
        frm.dtpDate1->SetAsDate(QDate::fromString(firstDay, Qt::ISODate).addDays(-5));
        frm.CarryClick();
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.last(), QStringLiteral("本次结转日期必须在上次结转之后，否则请反结转."));
        EXPECT_NE(frm.result(), QDialog::Accepted);
        frm.dtpDate1->SetAsDate(QDate::fromString(firstDay, Qt::ISODate));
        // Reversing at the same date removes the row again.
        frm.UncarryClick();
        EXPECT_EQ(messages.Last().trimmed(), QStringLiteral("反结转成功!"));
    }
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 0);

    // Cancelling the question changes nothing.
    TCarrierFrm frm;
    // The queued Cancel answers the confirmation question, so CarryClick stops before writing
    // anything.
    messages.answers << TMsgResult::Cancel;
    frm.dtpDate1->SetAsDate(QDate::fromString(firstDay, Qt::ISODate));
    frm.CarryClick();
    EXPECT_EQ(Scalar("select count(*) from carry").toInt(), 0);
}

TEST_P(StockReportWindows, EveryStockWindowOpensFromTheMenuAndPrints) {
    // The templates have to be in place before anything is printed below.
    InsertDefaultTemplates(Database);
    SmallFirm();
    Tmallwm mall;
    // Counts only visible top-level windows of the given class.
    auto count = [](const char* className) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->inherits(className) && w->isVisible() ? 1 : 0;
        return n;
    };
    const QList<QPair<const char*, const char*>> windows{{"StockReportAction1", "TStockListFrm"},
                                                         {"StockWarningAction1", "TStockWarningFrm"},
                                                         {"StockSumAction1", "TStockIoSumsFrm"},
                                                         {"WareBookAction1", "TStockBookFrm"}};
    for (const auto& [action, className] : windows) {
        ASSERT_TRUE(mall.Has(action)) << action;
        // Runs the menu action exactly as a click would.
        mall.Operation(action)(nullptr);
        EXPECT_EQ(count(className), 1) << action;
    }
    // The ledger from the menu starts on the first warehouse and the first goods item.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* book = qobject_cast<TStockBookFrm*>(w)) {
            EXPECT_EQ(book->lkpHouse1->currentIndex(), 0);
            // Id 1 is the shirt, the first goods item added.
            EXPECT_EQ(book->WareId(), 1);
        }
    ASSERT_TRUE(mall.Has("StockCarryAction1"));
    // The carry-forward window is modal and would block Operation. The zero-time timer fires
    // inside its event loop and rejects it, so the call returns.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<TCarrierFrm*>(QApplication::activeModalWidget())) d->reject();
    });
    mall.Operation("StockCarryAction1")(nullptr);
    // The report windows from the menu are closed. processEvents lets the closes take effect
    // before the print checks.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TStockReportFrm")) w->close();
    QApplication::processEvents();

    // The ledger opens a document through the facade; the default templates print each report.
    TStockBook book;
    // Ledger for the shirt in warehouse 1, both dates left empty.
    book.Calculate(1, shirt, {}, {});
    TStockListFrm list;
    list.lkpHouse1->SelectById(1);
    list.Query();
    TStockIoSumsFrm sums;
    sums.lkpHouse1->SelectById(1);
    sums.Query();
    struct TPrint {
        int group;
        QList<TDataSet*> dataSets;
        QString shows;
    };
    // Each entry pairs a report group with the data sets its template reads and a text expected
    // somewhere on the prepared pages.
    const QList<TPrint> prints{
        {21, {list.Stock().DataSet(), list.Stock().Where().DataSet()}, QStringLiteral("A100")},
        {23, {sums.Sums()->DataSet(), sums.Sums()->Where().DataSet()}, QStringLiteral("A100")},
        {25, {book.DataSet()}, QStringLiteral("纯棉衬衫")}};
    for (const auto& [group, dataSets, shows] : prints) {
        TProjRep report;
        LoadFirstTemplate(report, group);
        report.AddDataSets(dataSets);
        // The ledger window's variables.
        for (const char* name : {"HouseName", "WarePartNo", "WareBrand", "WareUnit", "WareCostName"})
            report.AddVariable(QString::fromLatin1(name), QStringLiteral("-"));
        // The ledger template reads the goods name from this variable, which is why group 25 shows
        // 纯棉衬衫.
        report.AddVariable(QStringLiteral("WareName"), QStringLiteral("纯棉衬衫"));
        const TPreparedReport prepared = report.Prepare();
        EXPECT_FALSE(prepared.Pages.isEmpty()) << group;
        // All page texts are joined with spaces, so the expected text is found on any page.
        EXPECT_TRUE(prepared.Texts().join(u' ').contains(shows)) << group;
    }
}

} // namespace
