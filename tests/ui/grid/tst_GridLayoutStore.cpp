// Grid layouts stored in syscols and applied when a window opens its grid again.

#include "support/SchemaTest.h"
#include "ui/support/GridFixture.h"
#include "core/TGridLayout.h"
#include "core/TRecordSet.h"
#include "data/DatabaseCreator.h"
#include "ui/grid/TqyDBGrid.h"

#include <QRegularExpression>

namespace {

// Fixture for the layout tests; it adds a helper that counts how many syscols rows a layout key
// owns.
class GridLayoutStore : public SchemaTest {
protected:
    // Reopens the shared record set on the rows whose F02 equals the key, so whatever SharedSet
    // held before is replaced; the result is that row count.
    int StoredRows(int key) {
        SharedSet.Open("select F06 from syscols where F02=:K", {DBParam("K", key)});
        return SharedSet.RecordCount();
    }
};

} // namespace

TEST_P(GridLayoutStore, HiddenColumnWidthAndOrderComeBackWhenTheWindowOpensAgain) {
    {
        // The inner scope ends the first grid and its data before the window is opened again, so
        // the reopened grid can only get its layout from what SaveLayoutClick stored.
        GoodsData goods;
        TqyDBGrid grid(7001, &goods.data, nullptr);
        grid.SetColumnVisible(grid.ColumnOf(goods.name), false);
        grid.SetColumnWidth(grid.ColumnOf(goods.name), 133);
        grid.SetColumnWidth(grid.ColumnOf(goods.code), 61);
        grid.horizontalHeader()->moveSection(grid.ColumnOf(goods.fund), 0);
        grid.SaveLayoutClick();
        EXPECT_EQ(messages.Last(), QStringLiteral("\r\n列样式保存成功.\t"));
    }
    // One line per field in display order, written as name, visible flag, then width: the hidden
    // Name at 133 becomes "Name=False133". Fund was moved to position 0, so it leads, and the
    // widths nobody set are matched by \d+.
    const QRegularExpression stored("^Fund=True\\d+\r\nCode=True61\r\nName=False133\r\nQty=True\\d+$");
    EXPECT_TRUE(stored.match(LoadGridLayout(7001)).hasMatch()) << LoadGridLayout(7001).toStdString();

    GoodsData again;
    TqyDBGrid reopened(7001, &again.data, nullptr);
    // Fund is at position 0 and Name at position 2, so the stored order was applied before the
    // widths and visibility were checked by position.
    EXPECT_EQ(reopened.ColumnField(0), again.fund);
    EXPECT_EQ(reopened.ColumnField(2), again.name);
    EXPECT_FALSE(reopened.ColumnVisible(2));
    EXPECT_EQ(reopened.ColumnWidth(2), 133);
    EXPECT_EQ(reopened.ColumnWidth(1), 61);
    // This checks the view's own hidden section by the field index, not just the ColumnVisible
    // flag.
    EXPECT_TRUE(reopened.isColumnHidden(again.name->Index()));
}

// A second save under key 12 replaces the first rather than adding a row; key 14 was never saved
// and loads as a null QString.
TEST_P(GridLayoutStore, SavingAgainUpdatesTheOneRowOfTheKey) {
    EXPECT_TRUE(SaveGridLayout(12, "A=True1"));
    EXPECT_TRUE(SaveGridLayout(12, "A=False2"));
    EXPECT_TRUE(SaveGridLayout(13, "B=True3"));
    EXPECT_EQ(StoredRows(12), 1);
    EXPECT_EQ(LoadGridLayout(12), "A=False2");
    EXPECT_EQ(LoadGridLayout(14), QString());
}

TEST_P(GridLayoutStore, FieldAddedLaterShowsAtItsDefaultPlaceWithItsDefaultWidth) {
    SaveGridLayout(300, "Name=True90\r\nCode=False50\r\nFund=True70");
    GoodsData goods; // Qty is the field the stored layout does not know
    // A grid with no layout key gives the baseline width that Qty should keep when a stored layout
    // doesn't mention it.
    TqyDBGrid defaults;
    defaults.SetDataSet(&goods.data);
    const int qtyWidth = defaults.ColumnWidth(defaults.ColumnOf(goods.qty));

    TqyDBGrid grid;
    grid.SetDataSet(&goods.data);
    // The layout is applied after the data set is already attached, so it reorders and resizes
    // existing columns; the unknown Qty is appended last.
    grid.SetLayoutId(300);
    EXPECT_EQ(grid.LayoutKey(), 300);
    QStringList order;
    for (int p = 0; p < grid.ColumnCount(); ++p) order << grid.ColumnField(p)->FieldName;
    EXPECT_EQ(order, QStringList({"Name", "Code", "Fund", "Qty"}));
    EXPECT_EQ(grid.ColumnWidth(3), qtyWidth);
    EXPECT_TRUE(grid.ColumnVisible(3));
    EXPECT_FALSE(grid.ColumnVisible(1));
}

TEST_P(GridLayoutStore, LayoutKeyIsLayoutIdWhenSetElseTag) {
    SaveGridLayout(5, "Code=False10");
    GoodsData goods;
    // The tag given to the constructor acts as the key until SetLayoutId overrides it; switching
    // to a key with nothing stored brings back the default columns.
    TqyDBGrid grid(5, &goods.data, nullptr);
    EXPECT_FALSE(grid.ColumnVisible(grid.ColumnOf(goods.code)));
    grid.SetLayoutId(6); // nothing stored under 6: the default columns
    EXPECT_TRUE(grid.ColumnVisible(grid.ColumnOf(goods.code)));
    EXPECT_EQ(grid.LayoutKey(), 6);
}

INSTANTIATE_DB_TEST(GridLayoutStore);
