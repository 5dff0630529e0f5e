#pragma once
// Shows any data set in a QTableView: one column per visible field, the field's label as
// header, display formats applied, numbers aligned right. Follows the data set's changes.

#include "TDataSet.h"

#include <QAbstractTableModel>

class TSetModel : public QAbstractTableModel, private TDataSetObserver {
    Q_OBJECT
public:
    explicit TSetModel(TDataSet* dataSet, QObject* parent = nullptr);
    ~TSetModel() override;

    // nullptr once the data set is gone (the model is then empty).
    TDataSet* DataSet() const { return m_dataSet; }
    // Cells may be edited when set (in-memory Sets); each edit is posted to the data set.
    void SetEditable(bool editable) { m_editable = editable; }
    // The field shown in a column, or nullptr.
    TField* FieldAt(int column) const { return m_columns.value(column); }
    int ColumnOf(const TField* field) const { return int(m_columns.indexOf(const_cast<TField*>(field))); }
    // Re-reads the visible fields (after a field's Visible changed).
    void ReloadColumns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The data set's cursor moved to this row.
    void currentRowChanged(int row);

private:
    void DataSetReset() override;
    void RowsInserted(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void RowChanged(int row) override;
    void CurrentChanged(int row) override;
    void DataSetDestroyed() override;

    TDataSet* m_dataSet;
    QList<TField*> m_columns;
    int m_rows = 0;
    bool m_editable = false;
};
