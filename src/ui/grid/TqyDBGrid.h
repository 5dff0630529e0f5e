#pragma once
// The grid of every list and report: a QTableView over one data set through TSetModel, with
// flat two-level titles, sort markers (a title click cycles none / ascending / descending and
// rebuilds the data set's client-side sort), a footer row (a column sum or a fixed text),
// multi-row selection, a stored column layout per layout key (table syscols), a quick
// filter, batch update of the selected rows and exports. Columns are the data set's visible
// fields; the grid's column order is the title order the user sees ("positions").

#include "ui/grid/TGridHeader.h"
#include "core/TDataSet.h"
#include "core/TTableExport.h"

#include <QPointer>
#include <QTableView>

#include <functional>

class QAction;
class TGridFooter;
class TSetModel;
class TqyPopupMenu;

class TqyDBGrid : public QTableView, private TDataSetObserver {
    Q_OBJECT
    Q_PROPERTY(int LayoutId READ LayoutId WRITE SetLayoutId)
public:
    explicit TqyDBGrid(QWidget* parent = nullptr);
    // Creates the grid inside `parent`, filling it, bound to the data set (not owned), with
    // Tag = layoutKey, and loads the stored layout of that key.
    TqyDBGrid(int layoutKey, TDataSet* dataSet, QWidget* parent);
    ~TqyDBGrid() override;

    static constexpr int RowHeight = 16;

    // --- data
    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    TSetModel* SetModel() const { return m_model; }
    // True when a data set is bound and open; otherwise shows the matching information box.
    bool DataReady() const;

    // --- layout key: LayoutId when above 0, otherwise Tag
    int Tag = 0;
    int LayoutId() const { return m_layoutId; }
    // Sets the key and loads its stored layout at once.
    void SetLayoutId(int id);
    int LayoutKey() const { return m_layoutId > 0 ? m_layoutId : Tag; }

    // --- columns, by position (left to right, hidden ones included)
    int ColumnCount() const;
    TField* ColumnField(int position) const;
    QString ColumnCaption(int position) const;
    bool ColumnVisible(int position) const;
    void SetColumnVisible(int position, bool visible);
    int ColumnWidth(int position) const;
    void SetColumnWidth(int position, int width);
    // The position of the last column showing a field of that name, or -1.
    int ColumnOf(const TField* field) const;
    int ColumnOf(const QString& fieldName) const;
    // One column per visible field in field order, default widths, no sort markers.
    void BuildDefaultColumns();

    // --- layouts
    QString LayoutText() const;
    // Default columns, then the text's visibility, widths and order (see ApplyGridLayout).
    void ApplyLayout(const QString& text);
    void LoadLayout(int key);
    // True when the layout was stored.
    bool SaveLayout(int key);

    // --- read-only columns and footers
    // False when no column shows the field.
    bool SetColumnReadOnly(const TField* field, bool readOnly);
    bool ColumnReadOnly(int position) const;
    void SetFooterSum(const TField* field);
    void SetFooterText(const TField* field, const QString& text);
    // The cells of the field's column offer the entries in an editable drop-down (other text
    // may still be typed); an empty list gives the plain editor again.
    void SetColumnPickList(const TField* field, const QStringList& items);
    QStringList ColumnPickList(const TField* field) const { return m_pickLists.value(field->FieldName); }
    // What the footer of the field's column shows ("" without a footer).
    QString FooterText(const TField* field) const;
    bool FooterVisible() const { return m_footerVisible; }
    void SetFooterVisible(bool visible);

    // --- sorting by titles
    // What a click on the title at that position does: cycle its marker, rebuild the sort,
    // then the column-click hook.
    void TitleClick(int position);
    TSortMarker SortMarkerAt(int position) const;
    // The sort text built from the marked columns ("Code, Name DESC").
    QString MarkerSortText() const;

    // --- quick filter
    // The filter of a text over every string field ("A like '%x%' or B like '%x%'"); empty
    // for an empty text or a data set without string fields.
    static QString QuickFilterText(const TDataSet& dataSet, const QString& text);
    void QuickFilter(const QString& text);

    // --- selection and batch update
    // Selected rows, ascending.
    QList<int> SelectedRows() const;
    // Sets the field to the value on every selected row (edit, set, post, BatchProc) and
    // restores the current record; returns the rows changed.
    int BatchUpdate(TField* field, const QString& value);
    // Fields the batch update may change: those of visible, modifiable columns.
    QList<TField*> ModifiableFields() const;
    // Visible columns as export columns (caption, field), left to right.
    QList<TExportColumn> VisibleExportColumns() const;

    // --- hooks and published parts
    std::function<void()> BatchProc;
    // Called after a cell is drawn; may draw over it.
    std::function<void(QPainter*, const QStyleOptionViewItem&, const QModelIndex&, TField*)> OnDrawColumnCell;
    std::function<void(TField*)> OnColumnClick;
    // The text colour of a row (invalid: the default); the focused cell keeps the default.
    std::function<QColor(int row)> RowTextColor;
    TqyPopupMenu* PopupMenuQy = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionExport2Excel = nullptr;
    QAction* ActionExport2Html = nullptr;
    QAction* ActionColVisible = nullptr;
    QAction* ActionTableStyleSave = nullptr;
    QAction* ActionSort = nullptr;

    // --- handlers (rights as the actions need them; a refused right throws EAbort)
    void SortClick();
    void FilterClick();
    void PickColumnsClick();
    void SaveLayoutClick();
    void SaveToExcelClick();
    void SaveToHtmlClick();
    void ExportClick();
    void BatchUpdateClick();
    void PopupButtonClick(QWidget* control);

    // Writes the visible columns as an .xlsx file and returns the record count.
    int WriteExcel(const QString& fileName, const TExportProgress& progress = {}) const;
    int WriteHtml(const QString& fileName) const;

    // The background of a cell; invalid for the default. Document grids colour read-only cells.
    virtual QColor CellBackground(const QModelIndex& index) const;
    TGridHeader* Header() const { return m_header; }

Q_SIGNALS:
    // The footer sums may have changed.
    void FooterChanged();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    int PositionOfLogical(int logical) const;
    int LogicalAt(int position) const;
    // True while the grid follows a cursor move of the data set (not a move of the user).
    bool FollowingDataSet() const { return m_movingCursor; }
    // Document grids let the model accept typed values.
    void SetCellsEditable(bool editable);
    // Pushes the value of an open cell editor into the record and closes the editor.
    void CommitAndCloseEditor();
    QWidget* Editor() const { return m_editor; }
    // Enter pressed in a cell editor; true when handled (the editor's default otherwise).
    virtual bool EditorEnterPressed(QWidget* /*editor*/) { return false; }
    // Runs a handler from a menu or action: the silent abort ends it quietly.
    void RunHandler(void (TqyDBGrid::*handler)());

private:
    void Setup();
    void BuildPopupMenu();
    int DefaultWidth(const TField* field) const;
    void FollowCursor(int row);
    void InvalidateFooters();
    QString FooterOf(int logical) const;
    void UpdateRecord() override;
    void DataSetDestroyed() override;

    TDataSet* m_dataSet = nullptr;
    TSetModel* m_model = nullptr;
    TGridHeader* m_header = nullptr;
    TGridFooter* m_footer = nullptr;
    int m_layoutId = 0;
    bool m_footerVisible = false;
    bool m_movingCursor = false;
    bool m_cellsEditable = false;

    struct Footer {
        bool sum = false;
        QString text;
    };
    QHash<QString, Footer> m_footers; // by field name
    QSet<QString> m_readOnly;         // field names of read-only columns
    QHash<QString, QStringList> m_pickLists; // by field name
    QHash<int, int> m_hiddenWidths;   // widths of hidden columns, by model column
    mutable QHash<QString, QString> m_sums;
    mutable bool m_sumsValid = false;

    friend class TGridDelegate;
    QPointer<QWidget> m_editor; // the open cell editor, if any
};
