#pragma once
// An in-memory table with a cursor: the data set behind every Set. Columns are stored by
// type (numbers in plain vectors, a null mark per cell), so large results stay compact.
// Client-side sort and filter build a view over the stored rows; RecNo and the cell accessors
// work on that view.

#include "TField.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;
class TFilterExpr;

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// Told of every change so that grids follow the data set.
class TDataSetObserver {
public:
    virtual ~TDataSetObserver() = default;
    virtual void DataSetReset() {}
    virtual void RowsInserted(int /*first*/, int /*last*/) {}
    virtual void RowsRemoved(int /*first*/, int /*last*/) {}
    virtual void RowChanged(int /*row*/) {}
    virtual void CurrentChanged(int /*row*/) {}
    // Asked to push values still being typed into the record (PostEdits).
    virtual void UpdateRecord() {}
    // The data set is going away: drop every pointer into it.
    virtual void DataSetDestroyed() {}
};

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::Unknown;
    int Size = 0;
    bool Required = false;
};

enum class TLocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };

class TDataSet {
public:
    TDataSet();
    ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // --- fields (added while the data set is closed; owned by it)
    TField* AddField(std::unique_ptr<TField> field);
    template <class F> F* Add(const QString& name) {
        auto f = std::make_unique<F>();
        f->FieldName = name;
        F* raw = f.get();
        AddField(std::move(f));
        return raw;
    }
    const QList<TField*>& Fields() const { return m_fieldList; }
    int FieldCount() const { return int(m_fieldList.size()); }
    // Case-insensitive; nullptr when absent.
    TField* FindField(const QString& name) const;
    // Throws EDatabaseError when absent.
    TField* FieldByName(const QString& name) const;
    void ClearFields();
    QList<TFieldDef> FieldDefs;

    // --- life
    bool Active() const { return m_active; }
    // Opens empty (the in-memory record set of the field definitions).
    void Open();
    void Close();
    void EmptyDataSet();
    // Reads all rows of an executed query. Declared fields are matched by column name and a
    // declared field missing from the result is an error; without declared fields every column
    // becomes a TVariantField.
    void LoadFromQuery(QSqlQuery& query);

    // --- cursor (RecNo is 0-based in the current view; -1 when empty)
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecNo() const { return m_recNo; }
    void SetRecNo(int row);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves to the first row whose fields ("A;B") equal the values (one value, or a list).
    bool Locate(const QString& fieldNames, const QVariant& values, int options = 0);

    // --- editing the local copy
    TDataSetState State() const { return m_state; }
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends and posts a whole row in one step; values by field index.
    void AppendRecord(const QVariantList& values);

    // --- sort and filter (client side)
    // "Name DESC, Code": stable; empty text restores the stored order.
    void SetSort(const QString& sort);
    const QString& Sort() const { return m_sort; }
    // "HouseId=3 and WareId=7", "StockQty <> 0", "Name like '%布%'"; empty removes it.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return m_filter; }

    // --- cells by view row and field index
    QVariant CellValue(int row, int field) const;
    void SetCellValue(int row, int field, const QVariant& value);
    QVariant CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& value);

    // --- observers (not owned)
    void AddObserver(TDataSetObserver* observer);
    void RemoveObserver(TDataSetObserver* observer);
    void DisableControls();
    // Ends a DisableControls; the last one tells observers to reload.
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }
    void UpdateRecord();

private:
    struct Column;
    void CheckActive() const;
    void Rebuild();
    void RemovePhysical(int physical);
    int NewPhysicalRow();
    void SetCursor(int row);
    void NotifyReset();
    template <class F> void Notify(F f);

    std::vector<std::unique_ptr<TField>> m_fields;
    QList<TField*> m_fieldList;
    std::vector<std::unique_ptr<Column>> m_columns;
    int m_rows = 0;             // stored rows
    std::vector<int> m_view;    // view row -> stored row
    std::unique_ptr<TFilterExpr> m_filterExpr;
    QString m_sort, m_filter;
    bool m_active = false;
    int m_recNo = -1;
    bool m_eof = true, m_bof = true;
    TDataSetState m_state = TDataSetState::Inactive;
    QVariantList m_backup;      // the record before Edit, for Cancel
    std::vector<TDataSetObserver*> m_observers;
    int m_disabled = 0;
    bool m_autoFields = false; // fields made from the last result's columns
};
