/*
 * Extends TqyDBGrid for editable detail lines: it widens the edit triggers, shows the footer and
 * makes the model editable. Every way into editing is checked against CellEditable: edit, Tab
 * moves, typed keys and Enter. EnterNext, moveCursor and keyPressEvent share two position searches
 * that walk visual positions and skip hidden and non-editable columns. Moving to another cell
 * posts a record that was left in Edit or Insert state.
 */
#include "ui/grid/TqyBillGrid.h"

#include "core/TSetModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

const QColor TqyBillGrid::Cream(255, 251, 240);
const QColor TqyBillGrid::MoneyGreen(192, 220, 192);

TqyBillGrid::TqyBillGrid(QWidget* parent) : TqyDBGrid(parent) { SetupBillGrid(); }

TqyBillGrid::TqyBillGrid(int layoutKey, TDataSet* dataSet, QWidget* parent) : TqyDBGrid(layoutKey, dataSet, parent) {
    SetupBillGrid();
}

void TqyBillGrid::SetupBillGrid() {
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    SetFooterVisible(true);
    SetCellsEditable(true);
}

void TqyBillGrid::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    // The open editor is committed before the flag takes effect. The repaint recolours the cells,
    // because editable cells are white and read-only ones are striped.
    if (readOnly) CommitAndCloseEditor(); // what was typed is kept
    viewport()->update();
}

bool TqyBillGrid::CellEditable(const QModelIndex& index) const {
    if (m_readOnly || !index.isValid() || !SetModel()) return false;
    const TField* field = SetModel()->FieldAt(index.column());
    // The field is found by the model's logical column, while column read-only flags are kept by
    // visual position, hence the conversion.
    return field && !field->ReadOnly && !ColumnReadOnly(PositionOfLogical(index.column()));
}

bool TqyBillGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Every edit trigger passes through here, so no editor opens on a cell that CellEditable
    // rejects.
    if (!CellEditable(index)) return false;
    return TqyDBGrid::edit(index, trigger, event);
}

void TqyBillGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The view commits an open editor as the cell is left; a record still being edited is posted.
    TqyDBGrid::currentChanged(current, previous);
    if (FollowingDataSet()) return; // the data set moved itself, perhaps while appending
    TDataSet* data = DataSet();
    // The base call has already moved the data set to the new row; only a record in Edit or Insert
    // state is posted.
    if (data && (data->State() == TDataSetState::Edit || data->State() == TDataSetState::Insert)) data->Post();
}

int TqyBillGrid::EditablePositionFrom(int row, int position) const {
    for (int p = position; p < ColumnCount(); ++p)
        if (ColumnVisible(p) && CellEditable(SetModel()->index(row, LogicalAt(p)))) return p;
    return -1;
}

int TqyBillGrid::EditablePositionBefore(int row, int position) const {
    for (int p = position; p >= 0; --p)
        if (ColumnVisible(p) && CellEditable(SetModel()->index(row, LogicalAt(p)))) return p;
    return -1;
}

QModelIndex TqyBillGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !current.isValid() || !SetModel())
        return TqyDBGrid::moveCursor(action, modifiers);
    // Tab and Shift+Tab (and the view's own move after an editor closes) skip read-only cells.
    const int rows = SetModel()->rowCount();
    int row = current.row();
    int position = PositionOfLogical(current.column());
    const bool forward = action == MoveNext;
    // Example: three visible columns with only position 1 editable. Tab on row 0 at position 1
    // finds nothing from position 2, so the search moves to row 1 from position 0 and lands on (1,
    // 1).
    for (;;) {
        const int p = forward ? EditablePositionFrom(row, position + 1) : EditablePositionBefore(row, position - 1);
        if (p >= 0) return SetModel()->index(row, LogicalAt(p));
        row += forward ? 1 : -1;
        // Past the first or last line with nothing editable left, the cursor stays where it was.
        if (row < 0 || row >= rows) return current;
        position = forward ? -1 : ColumnCount();
    }
}

void TqyBillGrid::EnterNext() {
    // An empty grid goes straight to the append hook.
    if (!SetModel() || SetModel()->rowCount() == 0) {
        if (OnAppend) OnAppend();
        return;
    }
    // With no current cell, the start is row 0 at the first visual position.
    const QModelIndex current = currentIndex().isValid() ? currentIndex() : SetModel()->index(0, LogicalAt(0));
    const int row = current.row();
    const int next = EditablePositionFrom(row, PositionOfLogical(current.column()) + 1);
    if (next >= 0) {
        setCurrentIndex(SetModel()->index(row, LogicalAt(next)));
        return;
    }
    int target = row + 1;
    if (target >= SetModel()->rowCount()) {
        if (!OnAppend) return;
        const int before = SetModel()->rowCount();
        OnAppend();
        // If the hook added no row, Enter stops here.
        if (SetModel()->rowCount() <= before) return;
        // The new line is the data set's record when that record sits at or past the old row
        // count, as an appended one does; otherwise it is the last row. Example: 5 rows, the hook
        // appends and RecNo becomes 5, so the target is row 5.
        target = DataSet() && DataSet()->RecNo() >= before ? DataSet()->RecNo() : SetModel()->rowCount() - 1;
    }
    // On the target line the search for an editable cell starts at position 1. When nothing is
    // found, position 0 is used.
    const int position = EditablePositionFrom(target, 1);
    const int column = LogicalAt(position >= 0 ? position : 0);
    setCurrentIndex(SetModel()->index(target, column));
}

void TqyBillGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterNext();
        event->accept();
        return;
    }
    // A key typed on a read-only cell would be lost: it goes to the next editable cell instead.
    const QModelIndex current = currentIndex();
    const QString typed = event->text();
    if (!m_readOnly && current.isValid() && !CellEditable(current) && !typed.isEmpty() && typed[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int p = EditablePositionFrom(current.row(), PositionOfLogical(current.column()) + 1);
        if (p >= 0) {
            setCurrentIndex(SetModel()->index(current.row(), LogicalAt(p)));
            // The key is forwarded after the move, so with AnyKeyPressed the view opens the new
            // cell's editor with that character.
            TqyDBGrid::keyPressEvent(event);
            return;
        }
    }
    TqyDBGrid::keyPressEvent(event);
}

bool TqyBillGrid::EditorEnterPressed(QWidget* editor) {
    // Enter in a cell editor: keep the value, close the editor, then move on.
    if (editor != Editor()) return false;
    CommitAndCloseEditor();
    EnterNext();
    return true;
}

void TqyBillGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex clicked = indexAt(event->position().toPoint());
    const QList<int> selected = SelectedRows();
    // Shift+click anchors on the lowest selected row, not on the current row. Example: with rows 4
    // and 7 selected, Shift+click on row 2 selects rows 2 to 4.
    if ((event->modifiers() & Qt::ShiftModifier) && clicked.isValid() && !selected.isEmpty()) {
        const int first = selected.first();
        const QItemSelection range(SetModel()->index(std::min(first, clicked.row()), 0),
                                   SetModel()->index(std::max(first, clicked.row()), SetModel()->columnCount() - 1));
        // NoUpdate moves the current index without touching the selection, and the range then
        // replaces the whole selection.
        selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::NoUpdate);
        selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        event->accept();
        return;
    }
    TqyDBGrid::mousePressEvent(event);
}

QColor TqyBillGrid::CellBackground(const QModelIndex& index) const {
    if (CellEditable(index)) return Qt::white;
    // Line numbers count from 1: the first line is odd.
    return (index.row() + 1) % 2 == 1 ? Cream : MoneyGreen;
}
