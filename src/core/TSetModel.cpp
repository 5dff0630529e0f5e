/*
 * Adapts a TDataSet to Qt's table model by registering as its observer. Columns are the visible
 * fields captured by ReloadColumns. The row count is cached in m_rows and changed only by the
 * observer callbacks, each wrapped in Qt's begin/end calls so that views stay in step. When the
 * data set is destroyed first, the model drops its pointer and becomes empty, and the destructor
 * unregisters only while the pointer is still set.
 */
#include "TSetModel.h"

#include "Errors.h"

TSetModel::TSetModel(TDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_dataSet(dataSet) {
    // Registered before the first column load, so changes from here on reach the model.
    m_dataSet->AddObserver(this);
    ReloadColumns();
}

TSetModel::~TSetModel() {
    // After DataSetDestroyed the pointer is null, so no call is made on a freed data set.
    if (m_dataSet) m_dataSet->RemoveObserver(this);
}

void TSetModel::ReloadColumns() {
    if (!m_dataSet) return;
    beginResetModel();
    m_columns.clear();
    for (TField* f : m_dataSet->Fields())
        if (f->Visible) m_columns << f;
    // A closed data set shows zero rows.
    m_rows = m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
    endResetModel();
}

int TSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int TSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant TSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size()) return {};
    const TField* f = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // Display text goes through the field's format; the edit role below returns the raw value.
        return f->FormatValue(m_dataSet->CellValue(index.row(), f->Index()));
    case Qt::EditRole:
        return m_dataSet->CellValue(index.row(), f->Index());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((f->IsNumeric() && f->DataType() != TFieldType::Boolean ? Qt::AlignRight : Qt::AlignLeft) |
                          Qt::AlignVCenter));
    default:
        return {};
    }
}

bool TSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_editable || !m_dataSet || role != Qt::EditRole || !index.isValid()) return false;
    const TField* f = m_columns[index.column()];
    // A value the data set rejects with EDatabaseError returns false and the view keeps the old
    // value; other exceptions pass through.
    try {
        m_dataSet->SetCellValue(index.row(), f->Index(), value);
    } catch (const EDatabaseError&) {
        return false;
    }
    return true;
}

QVariant TSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    return section < m_columns.size() ? m_columns[section]->DisplayLabel : QVariant();
}

Qt::ItemFlags TSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A cell is editable only when the model is editable and its field is not ReadOnly.
    if (m_editable && index.isValid() && !m_columns[index.column()]->ReadOnly) flags |= Qt::ItemIsEditable;
    return flags;
}

void TSetModel::DataSetReset() {
    beginResetModel();
    m_rows = m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
    endResetModel();
}

void TSetModel::RowsInserted(int first, int last) {
    beginInsertRows({}, first, last);
    // The count is inclusive: first 3 and last 5 add three rows.
    m_rows += last - first + 1;
    endInsertRows();
}

void TSetModel::RowsRemoved(int first, int last) {
    beginRemoveRows({}, first, last);
    m_rows -= last - first + 1;
    endRemoveRows();
}

void TSetModel::RowChanged(int row) {
    // Row -1 or a model without columns emits nothing.
    if (row < 0 || m_columns.isEmpty()) return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void TSetModel::CurrentChanged(int row) { Q_EMIT currentRowChanged(row); }

void TSetModel::DataSetDestroyed() {
    beginResetModel();
    // The pointer is cleared inside the reset, so views see an empty model once it ends.
    m_dataSet = nullptr;
    m_columns.clear();
    m_rows = 0;
    endResetModel();
}
