// The document-line grid: where editing is allowed, Enter navigation, colours, range selection.

#include "ui/support/GridFixture.h"
#include "core/TSetModel.h"
#include "ui/grid/TqyBillGrid.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Lines of a document: Code and Name are filled from the goods item, Fund is computed.
struct BillGridTest : ::testing::Test {
    GoodsData lines;
    TqyBillGrid grid;
    int appended = 0;

    void SetUp() override {
        // Code is closed at the field and Fund only at the grid column; both ways must make a cell
        // uneditable.
        lines.code->ReadOnly = true; // a field that cannot be modified
        grid.SetDataSet(&lines.data);
        grid.SetColumnReadOnly(lines.fund, true);
        // OnAppend is the grid's only way to grow the document. It counts its calls so the tests
        // can tell whether Enter appended a line.
        grid.OnAppend = [this] {
            ++appended;
            lines.data.AppendRecord({"A009", QStringLiteral("新行"), 0, 0});
        };
        grid.resize(500, 200);
        // The grid is shown and made active so that key clicks reach it and the cell editor can
        // take the focus.
        grid.show();
        QApplication::setActiveWindow(&grid);
    }
    QModelIndex Cell(int row, const TField* field) const { return grid.model()->index(row, field->Index()); }
    QString CurrentField() const { return grid.SetModel()->FieldAt(grid.currentIndex().column())->FieldName; }
};

} // namespace

TEST_F(BillGridTest, EditsOnlyCellsWhoseFieldAndColumnAllowIt) {
    // Name and Qty are open on both sides. edit() on the read-only Code cell opens no editor, and
    // SetReadOnly closes every cell at once.
    EXPECT_TRUE(grid.CellEditable(Cell(0, lines.name)));
    EXPECT_TRUE(grid.CellEditable(Cell(0, lines.qty)));
    EXPECT_FALSE(grid.CellEditable(Cell(0, lines.code)));
    EXPECT_FALSE(grid.CellEditable(Cell(0, lines.fund)));
    grid.setCurrentIndex(Cell(0, lines.code));
    grid.edit(Cell(0, lines.code));
    EXPECT_FALSE(grid.Editing());
    grid.SetReadOnly(true);
    EXPECT_FALSE(grid.CellEditable(Cell(0, lines.qty)));
}

TEST_F(BillGridTest, EnterWalksEditableColumnsThenTheNextLine) {
    grid.setCurrentIndex(Cell(0, lines.name));
    grid.EnterNext();
    EXPECT_EQ(CurrentField(), "Qty");
    grid.EnterNext(); // Fund is read-only: on to the next line, first editable column after the first
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(CurrentField(), "Name");
    // The dataset cursor follows the grid row, and no line is appended because row 0 is not the
    // last of the three lines.
    EXPECT_EQ(lines.data.RecNo(), 1);
    EXPECT_EQ(appended, 0);
}

TEST_F(BillGridTest, EnterSkipsHiddenColumns) {
    grid.SetColumnVisible(grid.ColumnOf(lines.qty), false);
    grid.setCurrentIndex(Cell(0, lines.name));
    grid.EnterNext();
    // With Qty hidden and Fund read-only, Name has no editable cell after it on its line.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(CurrentField(), "Name");
}

TEST_F(BillGridTest, EnterPastTheLastEditableCellOfTheLastLineAppendsALine) {
    grid.setCurrentIndex(Cell(2, lines.qty));
    // Row 2 is the last of three lines. Enter from Qty finds only the read-only Fund, so OnAppend
    // runs once and the cursor lands on Name of the new row 3.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(lines.data.RecordCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(CurrentField(), "Name");
}

TEST_F(BillGridTest, TypedValueIsPostedWhenEnterLeavesTheCell) {
    grid.setCurrentIndex(Cell(1, lines.qty));
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.Editing());
    auto* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // Ctrl+A selects the old quantity so the typed 12 replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(lines.data.CellValue(1, lines.qty->Index()).toDouble(), 12.0);
    // Browse state shows that Enter posted the edit before moving on.
    EXPECT_EQ(lines.data.State(), TDataSetState::Browse);
    EXPECT_EQ(grid.currentIndex().row(), 2); // Fund is read-only: the next line
}

TEST_F(BillGridTest, ReadOnlyCellsAreCreamOnOddAndMoneyGreenOnEvenLines) {
    // Rows are counted from 0, so rows 0 and 2 are the first and third lines. Editable cells stay
    // white on any line.
    EXPECT_EQ(grid.CellBackground(Cell(0, lines.code)), TqyBillGrid::Cream);
    EXPECT_EQ(grid.CellBackground(Cell(1, lines.fund)), TqyBillGrid::MoneyGreen);
    EXPECT_EQ(grid.CellBackground(Cell(2, lines.code)), TqyBillGrid::Cream);
    EXPECT_EQ(grid.CellBackground(Cell(1, lines.qty)), QColor(Qt::white));
    EXPECT_EQ(TqyBillGrid::Cream, QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(TqyBillGrid::MoneyGreen, QColor(0xC0, 0xDC, 0xC0));
}

TEST_F(BillGridTest, ShiftClickSelectsFromTheFirstSelectedLine) {
    lines.data.AppendRecord({"A004", "x", 1, 1});
    lines.data.AppendRecord({"A005", "y", 1, 1});
    // selectRow(1) sets the anchor; the shift-click on row 4 extends the selection over every row
    // between.
    grid.selectRow(1);
    const QRect target = grid.visualRect(Cell(4, lines.name));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, target.center());
    EXPECT_EQ(grid.SelectedRows(), QList<int>({1, 2, 3, 4}));
}

TEST_F(BillGridTest, HasAFooterRow) { EXPECT_TRUE(grid.FooterVisible()); }

TEST_F(BillGridTest, TurningReadOnlyKeepsWhatWasTypedAndClosesTheEditor) {
    grid.setCurrentIndex(Cell(0, lines.name));
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.Editing());
    auto* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Z");
    // Turning read-only while editing commits the typed "Z" to the data before the editor closes.
    grid.SetReadOnly(true);
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(lines.data.CellValue(0, lines.name->Index()).toString(), "Z");
}
