#pragma once
// The grid of a document's detail lines. A cell is editable when its column is not read-only,
// its field may be modified and the grid is not read-only; editing starts only there. Enter
// moves to the next editable column, then to the next line (or, past the last line, calls
// the append hook); Tab and Shift+Tab walk the editable cells only, and a key typed on a
// read-only cell goes to the next editable cell of the line; leaving an edited cell posts the
// record. Read-only cells are cream on
// odd and money green on even line numbers. Shift+click selects every line between the
// first selected one and the clicked one. One footer row shows the sums.

#include "ui/grid/TqyDBGrid.h"

class TqyBillGrid : public TqyDBGrid {
    Q_OBJECT
public:
    explicit TqyBillGrid(QWidget* parent = nullptr);
    TqyBillGrid(int layoutKey, TDataSet* dataSet, QWidget* parent);

    // clCream and clMoneyGreen of the read-only cells.
    static const QColor Cream;
    static const QColor MoneyGreen;

    // The document window adds a new line here (Enter past the last editable cell of the last line).
    std::function<void()> OnAppend;

    // A read-only grid edits nothing (documents that are saved or approved).
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }
    bool CellEditable(const QModelIndex& index) const;
    // True while a cell editor is open.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    using TqyDBGrid::edit;
    // What Enter does: the next editable cell, the next line or the append hook.
    void EnterNext();

    QColor CellBackground(const QModelIndex& index) const override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool EditorEnterPressed(QWidget* editor) override;

private:
    void SetupBillGrid();
    // First visible, editable column at or after a position in the row; -1 when none.
    int EditablePositionFrom(int row, int position) const;
    // Last visible, editable column at or before a position in the row; -1 when none.
    int EditablePositionBefore(int row, int position) const;

    bool m_readOnly = false;
};
