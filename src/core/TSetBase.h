#pragma once
// What every Set shares: it owns one data set whose fields it declares in its constructor.

#include "TDataSet.h"

#include <functional>
#include <memory>

using TCalcProgressEvent = std::function<void(int Count, int Position)>;
using TProgressEvent = std::function<void(int Count, int Position, const QString& AHint)>;

class TSetBase {
public:
    TSetBase();
    virtual ~TSetBase();
    TSetBase(const TSetBase&) = delete;
    TSetBase& operator=(const TSetBase&) = delete;

    TDataSet* DataSet() const { return m_dataSet.get(); }
    // Shorthands for the data set's cursor.
    bool Active() const { return m_dataSet->Active(); }
    int RecordCount() const { return m_dataSet->RecordCount(); }
    bool IsEmpty() const { return m_dataSet->IsEmpty(); }
    TField* FieldByName(const QString& name) const { return m_dataSet->FieldByName(name); }

    // Sum of a field over all rows of the view, as a float; the cursor stays where it was and
    // observers are not told of the walk.
    double SumOf(const TField* field) const;
    // Pushes values still being typed in bound controls into the record (kept in its edit state).
    void PostEdits();

protected:
    std::unique_ptr<TDataSet> m_dataSet;
};
