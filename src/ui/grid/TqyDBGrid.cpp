/*
 * Shows a TDataSet through a TSetModel and keeps the view's current row and the data set's record
 * in step both ways. FollowCursor and currentChanged guard each other with m_movingCursor. Columns
 * are addressed by visual position, and their order, visibility and widths are saved and loaded as
 * layout text. Read-only columns, pick lists and footers are keyed by field name. Summed footers
 * are cached until the model changes. Title clicks cycle header markers and re-sort the data set,
 * and the popup menu's actions run their handlers through RunHandler. The delegate paints whatever
 * CellBackground returns, which is how subclasses colour cells.
 */
#include "ui/grid/TqyDBGrid.h"

#include "ui/base/InputHint.h"
#include "ui/base/Progress.h"

#include "ui/shell/DesktopFiles.h"
#include "ui/grid/TBatchUpdateFrm.h"
#include "ui/tools/TDataExporterFrm.h"
#include "ui/grid/TFltrDlgFrm.h"
#include "ui/grid/TGridFooter.h"
#include "ui/grid/TSortFrm.h"
#include "ui/grid/TxVisibleFrm.h"
#include "ui/base/WaitCursor.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TGridLayout.h"
#include "core/TOperator.h"
#include "core/TSetModel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Paints the cell background the grid asks for, then the cell, then the window's hook; and
// remembers the open editor so that pending values can be pushed into the record.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TqyDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The focused current cell gets no custom background or text colour, so the style draws
        // its focus and selection as usual.
        const bool focusedCell = index == m_grid->currentIndex() && (option.state & QStyle::State_HasFocus);
        const QColor background = focusedCell ? QColor() : m_grid->CellBackground(index);
        QStyleOptionViewItem opt = option;
        // RowTextColor may return an invalid colour, which leaves the row's text colour alone.
        if (m_grid->RowTextColor && !focusedCell) {
            const QColor text = m_grid->RowTextColor(index.row());
            if (text.isValid()) {
                opt.palette.setColor(QPalette::Text, text);
                opt.palette.setColor(QPalette::HighlightedText, text);
            }
        }
        if (background.isValid()) {
            painter->fillRect(option.rect, background);
            // A selected row keeps its background colour; the selection shows as bold text.
            if (opt.state & QStyle::State_Selected) {
                opt.state &= ~QStyle::State_Selected;
                opt.font.setBold(true);
            }
        }
        QStyledItemDelegate::paint(painter, opt, index);
        // The hook receives the original option, not the one with the selection flag cleared,
        // together with the column's field.
        if (m_grid->OnDrawColumnCell) m_grid->OnDrawColumnCell(painter, option, index, m_grid->SetModel()->FieldAt(index.column()));
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TField* field = m_grid->SetModel()->FieldAt(index.column());
        QWidget* editor = nullptr;
        // Pick lists are looked up by the field name's exact case, and such fields get an editable
        // combo box filled with the list.
        if (field && m_grid->m_pickLists.contains(field->FieldName)) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems(m_grid->m_pickLists.value(field->FieldName));
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        // The editor is remembered so that CommitAndCloseEditor and UpdateRecord can push its
        // value into the record.
        m_grid->m_editor = editor;
        return editor;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = keyEvent->key();
            // When the grid declines the Enter, the event reaches the base filter, which commits
            // and closes the editor in the usual way.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->EditorEnterPressed(qobject_cast<QWidget*>(watched)))
                return true;
            // A number cell's editor drops letters: say so.
            const QString typed = keyEvent->text();
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched); spin && !typed.isEmpty() && typed[0].isLetter())
                ShowNumbersOnlyHint(spin);
        }
        // The letter still reaches the base filter; the hint only tells the user why it is
        // dropped.
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TqyDBGrid* m_grid;
};

TqyDBGrid::TqyDBGrid(QWidget* parent) : QTableView(parent) { Setup(); }

TqyDBGrid::TqyDBGrid(int layoutKey, TDataSet* dataSet, QWidget* parent) : QTableView(parent) {
    Setup();
    // With a parent, the grid adds itself to the parent's layout, creating a margin-free vertical
    // layout when the parent has none.
    if (parent) {
        auto* layout = parent->layout();
        if (!layout) {
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(this);
    }
    // The data set comes first, because the layout needs the columns it builds. Tag is set before
    // LayoutKey() is read.
    SetDataSet(dataSet);
    Tag = layoutKey;
    LoadLayout(LayoutKey());
}

TqyDBGrid::~TqyDBGrid() {
    // Unregisters from the data set so it never notifies a destroyed grid; after DataSetDestroyed,
    // m_dataSet is null and this is skipped.
    if (m_dataSet) m_dataSet->RemoveObserver(this);
}

// The model has emptied itself already (it watches the data set from before the grid does).
void TqyDBGrid::DataSetDestroyed() { m_dataSet = nullptr; }

void TqyDBGrid::Setup() {
    // The custom header must be in place before the footer, which reads its section positions.
    m_header = new TGridHeader(this);
    setHorizontalHeader(m_header);
    setItemDelegate(new TGridDelegate(this));
    // The fixed look: flat, 20-pixel titles, 16-pixel rows, rows served on demand.
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setContextMenuPolicy(Qt::CustomContextMenu);

    // The footer takes its texts from FooterOf by logical column.
    m_footer = new TGridFooter(m_header, [this](int logical) { return FooterOf(logical); }, this);
    m_footer->hide();
    // Footer cells follow the header's viewport positions, so a horizontal scroll must repaint the
    // footer too.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, [this] { m_footer->update(); });
    // The header reports logical indexes, while TitleClick works on visual positions.
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) { TitleClick(PositionOfLogical(logical)); });

    BuildPopupMenu();
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuQy->popup(viewport()->mapToGlobal(pos)); });
}

// An EAbort thrown by a handler ends it without a message; other exceptions pass on.
void TqyDBGrid::RunHandler(void (TqyDBGrid::*handler)()) {
    try {
        (this->*handler)();
    } catch (const EAbort&) {
    }
}

void TqyDBGrid::BuildPopupMenu() {
    auto action = [this](const QString& caption, const char* name, void (TqyDBGrid::*handler)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler] { RunHandler(handler); });
        return a;
    };
    ActionExport = action(QStringLiteral("导出"), "ActionExport", &TqyDBGrid::ExportClick);
    ActionExport2Excel = action(QStringLiteral("导出到Excel文档"), "ActionExport2Excel", &TqyDBGrid::SaveToExcelClick);
    ActionExport2Html = action(QStringLiteral("导出到Html网页文件"), "ActionExport2Html", &TqyDBGrid::SaveToHtmlClick);
    ActionColVisible = action(QStringLiteral("列选择"), "ActionColVisible", &TqyDBGrid::PickColumnsClick);
    ActionTableStyleSave = action(QStringLiteral("保存表格样式"), "ActionTableStyleSave", &TqyDBGrid::SaveLayoutClick);
    ActionSort = action(QStringLiteral("排序"), "ActionSort", &TqyDBGrid::SortClick);

    PopupMenuQy = new TqyPopupMenu(this);
    PopupMenuQy->AddActionItem(ActionSort);
    PopupMenuQy->AddSeparator();
    PopupMenuQy->AddActionItem(ActionColVisible);
    PopupMenuQy->AddActionItem(ActionTableStyleSave);
    PopupMenuQy->AddSeparator();
    PopupMenuQy->AddActionItem(ActionExport2Excel);
    PopupMenuQy->AddActionItem(ActionExport2Html);
}

// ---------------------------------------------------------------- data

void TqyDBGrid::SetDataSet(TDataSet* dataSet) {
    if (m_dataSet == dataSet) return;
    if (m_dataSet) m_dataSet->RemoveObserver(this);
    // The old model is deleted only after the view holds the new one, so the view never points at
    // a deleted model.
    TSetModel* old = m_model;
    m_dataSet = dataSet;
    m_model = dataSet ? new TSetModel(dataSet, this) : nullptr;
    setModel(m_model);
    delete old;
    if (!m_model) return;
    m_model->SetEditable(m_cellsEditable);
    // The grid watches the data set only while it has a model; a null data set leaves the grid
    // without either.
    m_dataSet->AddObserver(this);
    connect(m_model, &TSetModel::currentRowChanged, this, &TqyDBGrid::FollowCursor);
    // Any reset, edit, insert or removal may change a sum, so each one invalidates the footer
    // cache.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TqyDBGrid::InvalidateFooters);
    // A reload or a new sort loses the view's current cell: it goes back to the data set's record.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->DataSet()) FollowCursor(m_model->DataSet()->RecNo());
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TqyDBGrid::InvalidateFooters);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TqyDBGrid::InvalidateFooters);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TqyDBGrid::InvalidateFooters);
    // The model reset on reload rebuilds nothing of the columns; only new fields need new ones.
    BuildDefaultColumns();
    // The view starts on the data set's current record.
    FollowCursor(m_dataSet->RecNo());
}

bool TqyDBGrid::DataReady() const {
    if (!m_dataSet) {
        ShowInfo(QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!"));
        return false;
    }
    if (!m_dataSet->Active()) {
        ShowInfo(QStringLiteral("系统提示: 请先打开数据再操作!"));
        return false;
    }
    return true;
}

void TqyDBGrid::FollowCursor(int row) {
    // Ignores calls made while the grid itself is moving the data set, and rows outside the model.
    if (m_movingCursor || !m_model || row < 0 || row >= m_model->rowCount()) return;
    if (currentIndex().row() == row) return;
    int column = currentIndex().isValid() ? currentIndex().column() : LogicalAt(0);
    // If the current column is hidden, the loop walks visual positions from 0 until it finds a
    // visible column.
    for (int p = 0; column >= 0 && isColumnHidden(column) && p < ColumnCount(); ++p) column = LogicalAt(p);
    // The flag stops currentChanged from writing the row back to the data set. ClearAndSelect with
    // Rows leaves exactly the whole row selected.
    m_movingCursor = true;
    selectionModel()->setCurrentIndex(m_model->index(row, std::max(column, 0)), QItemSelectionModel::ClearAndSelect |
                                                                                   QItemSelectionModel::Rows);
    m_movingCursor = false;
}

void TqyDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!m_dataSet || !current.isValid() || m_movingCursor) return;
    // Only a real row change moves the data set, and the flag keeps the FollowCursor call it
    // causes from moving the view again.
    if (current.row() != m_dataSet->RecNo()) {
        m_movingCursor = true;
        m_dataSet->SetRecNo(current.row());
        m_movingCursor = false;
    }
}

void TqyDBGrid::SetCellsEditable(bool editable) {
    m_cellsEditable = editable;
    if (m_model) m_model->SetEditable(editable);
}

void TqyDBGrid::CommitAndCloseEditor() {
    if (!m_editor) return;
    QWidget* editor = m_editor;
    // The value is committed before the editor closes, so what was typed is kept. UpdateRecord
    // below commits without closing.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TqyDBGrid::UpdateRecord() {
    if (m_editor) commitData(m_editor);
}

// ---------------------------------------------------------------- columns

int TqyDBGrid::ColumnCount() const { return m_model ? m_model->columnCount() : 0; }
// A "position" throughout is the header's visual index; the model's columns are logical indexes.
int TqyDBGrid::LogicalAt(int position) const { return m_header->logicalIndex(position); }
int TqyDBGrid::PositionOfLogical(int logical) const { return m_header->visualIndex(logical); }

TField* TqyDBGrid::ColumnField(int position) const {
    return m_model && position >= 0 && position < ColumnCount() ? m_model->FieldAt(LogicalAt(position)) : nullptr;
}

QString TqyDBGrid::ColumnCaption(int position) const {
    const TField* f = ColumnField(position);
    return f ? f->DisplayLabel : QString();
}

bool TqyDBGrid::ColumnVisible(int position) const { return !isColumnHidden(LogicalAt(position)); }

// The header reports 0 for a hidden section, but a hidden column keeps its width for the
// stored layout and for when it is shown again.
void TqyDBGrid::SetColumnVisible(int position, bool visible) {
    const int logical = LogicalAt(position);
    // Returns at once when the column already has the requested state.
    if (visible != isColumnHidden(logical)) return;
    // Example: hiding a 120-pixel column stores 120; showing it again resizes it back to 120 and
    // forgets the stored value.
    if (!visible) m_hiddenWidths[logical] = m_header->sectionSize(logical);
    setColumnHidden(logical, !visible);
    if (visible && m_hiddenWidths.contains(logical)) m_header->resizeSection(logical, m_hiddenWidths.take(logical));
    updateGeometries();
}

int TqyDBGrid::ColumnWidth(int position) const {
    const int logical = LogicalAt(position);
    // A hidden column with no stored width reports the header's default section size.
    return isColumnHidden(logical) ? m_hiddenWidths.value(logical, m_header->defaultSectionSize())
                                   : m_header->sectionSize(logical);
}

void TqyDBGrid::SetColumnWidth(int position, int width) {
    const int logical = LogicalAt(position);
    // A hidden column only stores the width, to be applied when it is shown.
    if (isColumnHidden(logical)) m_hiddenWidths[logical] = width;
    else m_header->resizeSection(logical, width);
}

int TqyDBGrid::ColumnOf(const TField* field) const { return field ? ColumnOf(field->FieldName) : -1; }

int TqyDBGrid::ColumnOf(const QString& fieldName) const {
    // Searches from the last position down, comparing names without case, and returns a visual
    // position. With two columns of the same field, the rightmost one is found.
    for (int p = ColumnCount() - 1; p >= 0; --p)
        if (ColumnField(p)->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return p;
    return -1;
}

int TqyDBGrid::DefaultWidth(const TField* field) const {
    // Takes the display width in characters, else the field size capped at 40, else 12, and never
    // goes narrower than the lower title part plus 8 pixels. Example: DisplayWidth 0, Size 60 and
    // an average character width of 7 give 40 × 7 + 6 = 286 pixels.
    const int chars = field->DisplayWidth > 0 ? field->DisplayWidth
                      : field->Size() > 0     ? std::min(field->Size(), 40)
                                              : 12;
    const int title = fontMetrics().horizontalAdvance(field->DisplayLabel.section(u'|', -1)) + 8;
    return std::max(chars * fontMetrics().averageCharWidth() + 6, title);
}

void TqyDBGrid::BuildDefaultColumns() {
    if (!m_model) return;
    m_model->ReloadColumns();
    m_hiddenWidths.clear();
    for (int logical = 0; logical < m_model->columnCount(); ++logical) {
        // Going through logical indexes in order and moving each to its own position restores the
        // model's column order.
        m_header->moveSection(m_header->visualIndex(logical), logical);
        setColumnHidden(logical, false);
        m_header->resizeSection(logical, DefaultWidth(m_model->FieldAt(logical)));
    }
    // Markers refer to the rebuilt columns, so they are cleared along with the stored hidden
    // widths.
    m_header->ClearSortMarkers();
    updateGeometries();
}

// ---------------------------------------------------------------- layouts

QString TqyDBGrid::LayoutText() const {
    QList<TColumnLayout> columns;
    // Columns are written in visual order, with hidden columns keeping their stored widths.
    for (int p = 0; p < ColumnCount(); ++p) columns.append({ColumnField(p)->FieldName, ColumnVisible(p), ColumnWidth(p)});
    return FormatGridLayout(columns);
}

void TqyDBGrid::ApplyLayout(const QString& text) {
    // Starts from the default columns, so any column the text does not place keeps its default
    // order, visibility and width.
    BuildDefaultColumns();
    QList<TColumnLayout> columns;
    for (int p = 0; p < ColumnCount(); ++p) columns.append({ColumnField(p)->FieldName, true, ColumnWidth(p)});
    columns = ApplyGridLayout(columns, text);
    // Positions before target are already final, so each column is found at its current position
    // and moved into place.
    for (int target = 0; target < columns.size(); ++target) {
        const int from = ColumnOf(columns[target].FieldName);
        m_header->moveSection(from, target);
        SetColumnVisible(target, columns[target].Visible);
        SetColumnWidth(target, columns[target].Width);
    }
    updateGeometries();
}

void TqyDBGrid::LoadLayout(int key) { ApplyLayout(LoadGridLayout(key)); }

bool TqyDBGrid::SaveLayout(int key) { return SaveGridLayout(key, LayoutText()); }

void TqyDBGrid::SetLayoutId(int id) {
    m_layoutId = id;
    // A new layout id loads that layout at once.
    LoadLayout(LayoutKey());
}

// ---------------------------------------------------------------- read-only columns and footers

void TqyDBGrid::SetColumnPickList(const TField* field, const QStringList& items) {
    // An empty list removes the pick list, and the column then edits with the default editor.
    if (items.isEmpty()) m_pickLists.remove(field->FieldName);
    else m_pickLists.insert(field->FieldName, items);
}

bool TqyDBGrid::SetColumnReadOnly(const TField* field, bool readOnly) {
    // A field with no column is refused with false. Names are stored in lower case, so later
    // lookups ignore case.
    if (ColumnOf(field) < 0) return false;
    const QString name = field->FieldName.toLower();
    if (readOnly) m_readOnly.insert(name);
    else m_readOnly.remove(name);
    // A repaint is needed because subclasses colour cells by whether they are editable.
    viewport()->update();
    return true;
}

bool TqyDBGrid::ColumnReadOnly(int position) const {
    const TField* f = ColumnField(position);
    return f && m_readOnly.contains(f->FieldName.toLower());
}

void TqyDBGrid::SetFooterSum(const TField* field) {
    // A summed footer keeps no text of its own; its value is computed on the next paint.
    m_footers[field->FieldName.toLower()] = {true, {}};
    SetFooterVisible(true);
    InvalidateFooters();
}

void TqyDBGrid::SetFooterText(const TField* field, const QString& text) {
    m_footers[field->FieldName.toLower()] = {false, text};
    SetFooterVisible(true);
    // Fixed text needs no recomputing, only a repaint.
    m_footer->update();
}

void TqyDBGrid::SetFooterVisible(bool visible) {
    m_footerVisible = visible;
    m_footer->setVisible(visible);
    updateGeometries();
}

QString TqyDBGrid::FooterText(const TField* field) const {
    if (!field) return {};
    const QString name = field->FieldName.toLower();
    const auto it = m_footers.constFind(name);
    if (it == m_footers.constEnd()) return {};
    if (!it->sum) return it->text;
    // The first read after an invalidation empties the cache. Each summed field is then computed
    // once and served from the cache until the next invalidation.
    if (!m_sumsValid) {
        m_sums.clear();
        m_sumsValid = true;
    }
    auto sum = m_sums.constFind(name);
    if (sum == m_sums.constEnd()) {
        double total = 0;
        const int rows = m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
        for (int r = 0; r < rows; ++r) total += m_dataSet->CellValue(r, field->Index()).toDouble();
        sum = m_sums.insert(name, field->FormatValue(total));
    }
    return *sum;
}

QString TqyDBGrid::FooterOf(int logical) const { return m_model ? FooterText(m_model->FieldAt(logical)) : QString(); }

void TqyDBGrid::InvalidateFooters() {
    // The cache is dropped even while the footer is hidden, so sums are fresh when it is shown.
    // The repaint and the signal happen only while it is visible.
    m_sumsValid = false;
    if (!m_footerVisible) return;
    m_footer->update();
    Q_EMIT FooterChanged();
}

void TqyDBGrid::updateGeometries() {
    // The header's height follows the number of title levels; the footer sits under the rows.
    const int titles = m_header->sizeHint().height();
    // The header is fixed at 20 or 40 pixels, depending on its title levels.
    if (m_header->height() != titles) m_header->setFixedHeight(titles);
    QTableView::updateGeometries();
    // The table sets the title margin; the footer row takes one under the rows.
    const QMargins margins = viewportMargins();
    const int footer = m_footerVisible ? TGridFooter::RowHeight : 0;
    // The bottom margin makes room for the 18-pixel footer row and is set only when it differs.
    if (margins.bottom() != footer) setViewportMargins(margins.left(), margins.top(), margins.right(), footer);
    if (m_footer && m_footerVisible) {
        const QRect vp = viewport()->geometry();
        // The footer goes directly under the viewport, with the viewport's width.
        m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), TGridFooter::RowHeight);
    }
}

// ---------------------------------------------------------------- sorting by titles

void TqyDBGrid::TitleClick(int position) {
    TField* field = ColumnField(position);
    if (!field) return;
    // The marker is cycled first, so the new sort includes this click.
    m_header->CycleSortMarker(LogicalAt(position));
    if (m_dataSet && m_dataSet->Active()) m_dataSet->SetSort(MarkerSortText());
    if (OnColumnClick) OnColumnClick(field);
}

TSortMarker TqyDBGrid::SortMarkerAt(int position) const { return m_header->SortMarker(LogicalAt(position)); }

QString TqyDBGrid::MarkerSortText() const {
    QStringList parts;
    for (int logical : m_header->MarkedColumns()) {
        const TField* f = m_model->FieldAt(logical);
        if (!f) continue;
        // Columns follow the order their markers were set. Example: Code marked ascending, then
        // Name marked descending, gives "Code, Name DESC"; with no markers the text is empty.
        parts << f->FieldName + (m_header->SortMarker(logical) == TSortMarker::Descending ? QStringLiteral(" DESC") : QString());
    }
    return parts.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- quick filter

QString TqyDBGrid::QuickFilterText(const TDataSet& dataSet, const QString& text) {
    // An empty text gives an empty filter. Otherwise each string field adds a contains-condition,
    // and the conditions are joined with "or".
    if (text.isEmpty()) return {};
    QStringList conditions;
    for (const TField* f : dataSet.Fields())
        if (f->DataType() == TFieldType::String || f->DataType() == TFieldType::WideString)
            conditions << TFltrDlgFrm::FilterText(f, text);
    return conditions.join(QStringLiteral(" or "));
}

void TqyDBGrid::QuickFilter(const QString& text) {
    if (!m_dataSet || !m_dataSet->Active()) return;
    m_dataSet->SetFilter(QuickFilterText(*m_dataSet, text));
}

// ---------------------------------------------------------------- selection and batch update

QList<int> TqyDBGrid::SelectedRows() const {
    QList<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows << index.row();
    // Sorted ascending, so the first entry is the lowest selected row; TqyBillGrid's Shift+click
    // relies on that.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<TField*> TqyDBGrid::ModifiableFields() const {
    QList<TField*> fields;
    for (int p = 0; p < ColumnCount(); ++p)
        if (ColumnVisible(p) && !ColumnField(p)->ReadOnly && !ColumnReadOnly(p)) fields << ColumnField(p);
    return fields;
}

int TqyDBGrid::BatchUpdate(TField* field, const QString& value) {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() || !m_dataSet) return 0;
    const int current = m_dataSet->RecNo();
    // Controls are disabled during the loop so the view does not follow each record move.
    m_dataSet->DisableControls();
    int changed = 0;
    try {
        for (int row : rows) {
            m_dataSet->SetRecNo(row);
            m_dataSet->Edit();
            field->SetAsString(value);
            m_dataSet->Post();
            ++changed;
            // BatchProc runs after each post, on the record just changed.
            if (BatchProc) BatchProc();
        }
    } catch (...) {
        // On any failure a pending edit is cancelled and the record and controls are restored
        // before the exception passes on, so the count of rows already changed is not returned.
        if (m_dataSet->State() == TDataSetState::Edit) m_dataSet->Cancel();
        m_dataSet->SetRecNo(current);
        m_dataSet->EnableControls();
        throw;
    }
    m_dataSet->SetRecNo(current);
    m_dataSet->EnableControls();
    return changed;
}

QList<TExportColumn> TqyDBGrid::VisibleExportColumns() const {
    QList<TExportColumn> columns;
    for (int p = 0; p < ColumnCount(); ++p)
        if (ColumnVisible(p)) columns.append({ColumnCaption(p), ColumnField(p)});
    return columns;
}

int TqyDBGrid::WriteExcel(const QString& fileName, const TExportProgress& progress) const {
    return ExportTable(*m_dataSet, VisibleExportColumns(), TExportFormat::Excel, fileName, progress);
}

int TqyDBGrid::WriteHtml(const QString& fileName) const {
    return ExportTable(*m_dataSet, VisibleExportColumns(), TExportFormat::Html, fileName);
}

// The invalid colour makes the delegate paint no background of its own.
QColor TqyDBGrid::CellBackground(const QModelIndex&) const { return {}; }

// ---------------------------------------------------------------- handlers

void TqyDBGrid::SortClick() {
    if (!DataReady()) return;
    TSortFrm dialog(m_dataSet, this);
    // The dialog sets the data set's sort itself, so the title markers no longer describe it and
    // are cleared.
    if (dialog.exec() == QDialog::Accepted) m_header->ClearSortMarkers();
}

void TqyDBGrid::FilterClick() {
    if (!DataReady()) return;
    TFltrDlgFrm dialog(m_dataSet, this);
    dialog.exec();
}

void TqyDBGrid::PickColumnsClick() {
    // The right is checked before the dialog is built.
    Operator.RequireRight(Right::ChooseColumns);
    TxVisibleFrm dialog(this);
    dialog.exec();
}

void TqyDBGrid::SaveLayoutClick() {
    Operator.RequireRight(Right::SaveGridLayout);
    if (SaveLayout(LayoutKey())) ShowInfo(QStringLiteral("列样式保存成功."));
}

void TqyDBGrid::SaveToExcelClick() {
    Operator.RequireRight(Right::Export);
    if (!DataReady()) return;
    // The workbook goes to a new file of the temporary folder and opens in the desktop's
    // spreadsheet program, where the user saves it where they like.
    const QString fileName = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("导出-%1.xlsx")
                                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"))));
    {
        WaitCursor wait;
        WriteExcel(fileName, ProgressBox(this, QStringLiteral("正在导出到 Excel...")));
    }
    // The wait cursor's scope has already ended here, so the message box shows with the normal
    // cursor.
    if (!OpenWithDesktop(fileName)) MessageBox(QStringLiteral("Excel 没有正确安装!"), {}, TMsgIcon::Error);
}

void TqyDBGrid::SaveToHtmlClick() {
    Operator.RequireRight(Right::Export);
    if (!DataReady()) return;
    const QString fileName = ChooseSaveFile(QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html"), QStringLiteral("html"));
    // An empty name means the user cancelled the save dialog.
    if (fileName.isEmpty()) return;
    WriteHtml(fileName);
    if (MessageBox(QStringLiteral("\r\n导出成功,是否现在就打开?"), {}, TMsgIcon::Question, TMsgButtons::OkCancel) ==
        TMsgResult::Ok)
        OpenWithDesktop(fileName);
}

void TqyDBGrid::ExportClick() {
    Operator.RequireRight(Right::Export);
    // Unlike DataReady, this returns without a message when the data is not ready.
    if (!m_dataSet || !m_dataSet->Active()) return;
    TDataExporterFrm dialog(m_dataSet, this);
    dialog.exec();
}

void TqyDBGrid::BatchUpdateClick() {
    if (!m_dataSet) {
        ShowInfo(QStringLiteral("没有指定数据集DataSet, 操作被取消."));
        return;
    }
    // The update is refused without BatchProc, which BatchUpdate calls after each row.
    if (!BatchProc) {
        ShowInfo(QStringLiteral("没有指定更新过程BatchProc, 操作被取消."));
        return;
    }
    TBatchUpdateFrm dialog(ModifiableFields(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    BatchUpdate(dialog.Field(), dialog.Value());
}

void TqyDBGrid::PopupButtonClick(QWidget* control) {
    // The menu opens under the control's bottom-left corner, or at the mouse when there is no
    // control.
    const QPoint below = control ? control->mapToGlobal(QPoint(0, control->height())) : QCursor::pos();
    PopupMenuQy->popup(below);
}
