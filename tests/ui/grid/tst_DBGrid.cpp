// The list grid: columns, title sorting, quick filter, footers, batch update, menu and exports.

#include "ui/support/GridFixture.h"
#include "core/Errors.h"
#include "core/TSetModel.h"
#include "ui/shell/DesktopFiles.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

struct DBGridTest : ::testing::Test {
    GoodsData goods;
    // login collects the message boxes the grid shows, which the tests read through
    // login.messages.
    MessagesAndOperator login;
    TqyDBGrid grid;
    QTemporaryDir dir;
    QStringList opened;

    void SetUp() override {
        grid.SetDataSet(&goods.data);
        grid.resize(500, 300);
        // The opener records each file instead of opening it. TearDown puts back empty openers so
        // later tests do not inherit these lambdas.
        SetFileOpener([this](const QString& file) {
            opened << file;
            return true;
        });
    }
    void TearDown() override {
        SetFileOpener({});
        SetSaveFileChooser({});
    }
    // Each row is added with the Select and Rows flags, so the given rows accumulate after
    // clearSelection.
    void SelectRows(const QList<int>& rows) {
        grid.clearSelection();
        for (int r : rows)
            grid.selectionModel()->select(grid.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST_F(DBGridTest, BuildsOneColumnPerVisibleFieldWithItsLabel) {
    // Hiding Fund leaves Code, Name and Qty. Fund therefore has no column (-1) and
    // SetColumnReadOnly on it returns false, while ColumnOf also finds "qty" in lower case.
    goods.fund->Visible = false;
    grid.BuildDefaultColumns();
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.ColumnCaption(1), QStringLiteral("品名"));
    EXPECT_EQ(grid.ColumnOf(goods.fund), -1);
    EXPECT_EQ(grid.ColumnOf("qty"), 2);
    EXPECT_FALSE(grid.SetColumnReadOnly(goods.fund, true));
    EXPECT_TRUE(grid.SetColumnReadOnly(goods.qty, true));
    EXPECT_TRUE(grid.ColumnReadOnly(2));
}

TEST_F(DBGridTest, TitleClicksCycleMarkersAndRebuildTheSortInMarkingOrder) {
    struct Step {
        QString field;
        QString sort;
        QStringList codes;
    };
    // Stored order is A003, A001, A002 with quantities 5, 2, 7. Each click moves its column's
    // marker from none to ascending to descending and back to none. The sort is rebuilt from the
    // marked columns in the order they were marked, and because Qty is unique, adding Code after
    // it leaves the rows unchanged.
    const QList<Step> steps{
        {"Qty", "Qty", {"A001", "A003", "A002"}},
        {"Qty", "Qty DESC", {"A002", "A003", "A001"}},
        {"Code", "Qty DESC, Code", {"A002", "A003", "A001"}},
        {"Qty", "Code", {"A001", "A002", "A003"}}, // third click: Qty leaves the sort
        {"Code", "Code DESC", {"A003", "A002", "A001"}},
        {"Code", "", {"A003", "A001", "A002"}},    // no marker: the stored order again
    };
    QStringList clicked;
    grid.OnColumnClick = [&](TField* f) { clicked << f->FieldName; };
    for (const Step& step : steps) {
        grid.TitleClick(grid.ColumnOf(step.field));
        EXPECT_EQ(goods.data.Sort(), step.sort) << step.field.toStdString();
        EXPECT_EQ(goods.Column(goods.code), step.codes) << step.sort.toStdString();
    }
    EXPECT_EQ(grid.SortMarkerAt(grid.ColumnOf("Qty")), TSortMarker::None);
    EXPECT_EQ(clicked.size(), steps.size());
}

TEST_F(DBGridTest, QuickFilterSearchesEveryTextField) {
    grid.QuickFilter(QStringLiteral("布"));
    EXPECT_EQ(goods.data.Filter(), QStringLiteral("Code like '%布%' or Name like '%布%'"));
    EXPECT_EQ(goods.data.RecordCount(), 2);
    grid.QuickFilter("A001");
    EXPECT_EQ(goods.Column(goods.name), QStringList({QStringLiteral("丝绸")}));
    grid.QuickFilter("it's");
    EXPECT_EQ(goods.data.RecordCount(), 0); // a quote is text, not a broken filter
    // An empty text removes the filter altogether rather than matching everything.
    grid.QuickFilter(QString());
    EXPECT_TRUE(goods.data.Filter().isEmpty());
    EXPECT_EQ(goods.data.RecordCount(), 3);
}

TEST_F(DBGridTest, QuickFilterWithoutTextFieldsSwitchesFilteringOff) {
    TDataSet numbers;
    TField* n = numbers.Add<TIntegerField>("N");
    numbers.Open();
    numbers.AppendRecord({1});
    // The dataset starts with a filter that hides its only row. A quick filter on a set with no
    // text fields clears that filter, so the row comes back and the cursor is on it.
    numbers.SetFilter("N = 2");
    TqyDBGrid numberGrid;
    numberGrid.SetDataSet(&numbers);
    numberGrid.QuickFilter("1");
    EXPECT_TRUE(numbers.Filter().isEmpty());
    EXPECT_EQ(numbers.RecordCount(), 1);
    EXPECT_EQ(n->AsInteger(), 1);
}

TEST_F(DBGridTest, FooterSumFollowsEditsAndTellsTheWindow) {
    grid.SetFooterSum(goods.fund);
    grid.SetFooterText(goods.code, QStringLiteral("合计"));
    // Funds are 50, 300 and 70.50 for A003, A001 and A002, giving 420.50. The footer uses two
    // decimals and a thousands separator.
    EXPECT_EQ(grid.FooterText(goods.fund), QStringLiteral("420.50"));
    EXPECT_EQ(grid.FooterText(goods.code), QStringLiteral("合计"));
    EXPECT_EQ(grid.FooterText(goods.qty), QString());
    QSignalSpy changed(&grid, &TqyDBGrid::FooterChanged);
    // Setting A003's fund from 50 to 1000 raises the sum by 950 and emits FooterChanged.
    goods.data.SetCellValue(0, goods.fund->Index(), 1000);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(grid.FooterText(goods.fund), QStringLiteral("1,370.50"));
    // The footer sums only the rows the filter leaves: Qty > 4 drops A001 and its 300, leaving
    // 1,070.50.
    goods.data.SetFilter("Qty > 4");
    EXPECT_EQ(grid.FooterText(goods.fund), QStringLiteral("1,070.50"));
}

TEST_F(DBGridTest, BatchUpdateWithoutSelectionChangesNothing) {
    int calls = 0;
    grid.BatchProc = [&] { ++calls; };
    grid.clearSelection();
    // With nothing selected, BatchUpdate returns 0 at once, before any row is touched or BatchProc
    // called.
    EXPECT_EQ(grid.BatchUpdate(goods.name, "X"), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(goods.Column(goods.name).contains("X"));
}

TEST_F(DBGridTest, BatchUpdateSetsSelectedRowsCallsBatchProcPerRowAndRestoresTheCursor) {
    QStringList seen;
    grid.BatchProc = [&] { seen << goods.code->AsString() + "=" + goods.qty->AsString(); };
    goods.data.SetRecNo(1);
    SelectRows({2, 0});
    // Rows are visited in row order, 0 then 2, whatever order they were selected in. BatchProc
    // sees each row with the new value already set, and the cursor returns to row 1 with nothing
    // left in edit.
    EXPECT_EQ(grid.BatchUpdate(goods.qty, "9"), 2);
    EXPECT_EQ(seen, QStringList({"A003=9", "A002=9"}));
    EXPECT_EQ(goods.Column(goods.qty), QStringList({"9", "2", "9"}));
    EXPECT_EQ(goods.data.RecNo(), 1);
    EXPECT_EQ(goods.data.State(), TDataSetState::Browse);
}

TEST_F(DBGridTest, BatchUpdateRefusesWithoutBatchProcOrDataSet) {
    // The check for BatchProc comes before the one for a dataset, so an unbound grid that has a
    // BatchProc is needed to reach the second message.
    grid.BatchUpdateClick();
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n没有指定更新过程BatchProc, 操作被取消.\t"));
    TqyDBGrid empty;
    empty.BatchProc = [] {};
    empty.BatchUpdateClick();
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n没有指定数据集DataSet, 操作被取消.\t"));
}

TEST_F(DBGridTest, BatchUpdateOffersOnlyVisibleModifiableColumns) {
    goods.code->ReadOnly = true;
    grid.SetColumnReadOnly(goods.fund, true);
    grid.SetColumnVisible(grid.ColumnOf(goods.qty), false);
    // Code is read-only as a field, Fund as a column and Qty is hidden, so Name is the only field
    // offered.
    QList<TField*> expected{goods.name};
    EXPECT_EQ(grid.ModifiableFields(), expected);
}

TEST_F(DBGridTest, DataReadyCheckNamesWhatIsMissing) {
    TqyDBGrid unbound;
    EXPECT_FALSE(unbound.DataReady());
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!\t"));
    goods.data.Close();
    EXPECT_FALSE(grid.DataReady());
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n系统提示: 请先打开数据再操作!\t"));
    grid.SortClick(); // stops after the check: no dialog
    // Three boxes: one from each DataReady call above and one from the check SortClick makes
    // before it would open its dialog.
    EXPECT_EQ(login.messages.boxes.size(), 3);
}

TEST_F(DBGridTest, ContextMenuHasTheFixedOrder) {
    QStringList items;
    // Separators are written as "-" so the expected list shows where the menu is split.
    for (QAction* a : grid.PopupMenuQy->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, QStringList({QStringLiteral("排序"), "-", QStringLiteral("列选择"), QStringLiteral("保存表格样式"), "-",
                                  QStringLiteral("导出到Excel文档"), QStringLiteral("导出到Html网页文件")}));
    EXPECT_EQ(grid.ActionExport->text(), QStringLiteral("导出"));
}

TEST(DBGridRights, GuardedHandlersRefuseWithoutTheRight) {
    GoodsData goods;
    MessagesAndOperator login(QStringLiteral("clerk"), QStringLiteral(",1,"));
    TqyDBGrid grid;
    grid.SetDataSet(&goods.data);
    struct Case {
        void (TqyDBGrid::*handler)();
        int right;
    };
    for (const Case& c : {Case{&TqyDBGrid::PickColumnsClick, 10008}, Case{&TqyDBGrid::SaveLayoutClick, 10006},
                          Case{&TqyDBGrid::SaveToExcelClick, 10004}, Case{&TqyDBGrid::SaveToHtmlClick, 10004},
                          Case{&TqyDBGrid::ExportClick, 10004}}) {
        // Each handler shows a box naming its right in parentheses and throws EAbort; the file
        // exports share one right.
        EXPECT_THROW((grid.*c.handler)(), EAbort);
        EXPECT_TRUE(login.messages.Last().contains(QStringLiteral("(%1)").arg(c.right))) << c.right;
    }
    // From the menu the refusal ends quietly after its box.
    grid.ActionExport2Html->trigger();
    // Five boxes come from the direct calls and one from the menu action, which does not let
    // EAbort escape.
    EXPECT_EQ(login.messages.boxes.size(), 6);
}

TEST_F(DBGridTest, HtmlExportWritesVisibleColumnsAndOffersToOpen) {
    const QString file = dir.filePath("goods.html");
    QString filter;
    // The chooser gets the filter text and the default suffix; joining them with "|" lets one
    // comparison check both.
    SetSaveFileChooser([&](const QString& f, const QString& suffix, const QString&) {
        filter = f + "|" + suffix;
        return file;
    });
    grid.SetColumnVisible(grid.ColumnOf(goods.qty), false);
    grid.SaveToHtmlClick();
    EXPECT_EQ(filter, QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html|html"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // Cells end in &nbsp; and do not wrap, and the hidden Qty column leaves even its caption out
    // of the page.
    EXPECT_TRUE(html.contains(QStringLiteral("<td nowrap>品名&nbsp;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td nowrap>300.00&nbsp;</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("数量")));
    EXPECT_EQ(login.messages.Last(), QStringLiteral("\r\n导出成功,是否现在就打开?"));
    EXPECT_EQ(opened, QStringList({file}));
}

TEST_F(DBGridTest, ExcelExportOpensANewWorkbookOrSaysExcelIsMissing) {
    grid.SaveToExcelClick();
    // The spreadsheet export writes a new xlsx file and hands it to the opener without asking.
    // When the opener returns false, the grid shows an error box instead.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(".xlsx"));
    QFile book(opened[0]);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.read(2) == "PK"); // a zip container: an xlsx workbook
    book.remove();
    EXPECT_TRUE(login.messages.boxes.isEmpty());

    SetFileOpener([](const QString& file) {
        QFile::remove(file);
        return false;
    });
    grid.SaveToExcelClick();
    EXPECT_EQ(login.messages.Last(), QStringLiteral("Excel 没有正确安装!"));
    EXPECT_EQ(login.messages.boxes.last().icon, TMsgIcon::Error);
}

// A window may free its list before the grid that shows it: the grid empties itself and
// stays usable instead of reading freed rows when it paints or is deleted.
TEST(DBGridLifetime, GridOutlivingItsDataSetEmptiesItself) {
    auto goods = std::make_unique<GoodsData>();
    TqyDBGrid grid;
    grid.SetDataSet(&goods->data);
    grid.SetFooterSum(goods->fund);
    grid.resize(400, 200);
    grid.show();
    // The grid must already show rows, a footer sum and a selection when its dataset is destroyed.
    ASSERT_EQ(grid.model()->rowCount(), 3);
    grid.selectRow(1);

    goods.reset();
    // Destroying the dataset unbinds the grid and empties its model and columns, and a repaint
    // through grab() still works.
    EXPECT_EQ(grid.DataSet(), nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_FALSE(grid.grab().isNull());

    TDataSet other;
    other.Add<TStringField>("Code");
    other.Open();
    other.AppendRecord({"B1"});
    // Binding another dataset afterwards works as on a fresh grid.
    grid.SetDataSet(&other);
    EXPECT_EQ(grid.model()->rowCount(), 1);
}
