#pragma once
// What the import wizard needs of a list: the target data set (an empty copy of the list's
// Set), the fields a sheet column may be mapped to, putting a cell's value into a field, the
// checks of the prepared rows, and the save of every row in one transaction.

#include "TWorkbook.h"
#include "core/TDataSet.h"

#include <functional>
#include <memory>

class TMasterSet;

struct TImportField {
    TField* Field;
    QString Label; // what the mapping page and the example workbook show
    bool Required = false;
};

struct TImportProblem {
    int Row; // 1-based row of the target data set
    QString Text;
};

class TImporter {
public:
    virtual ~TImporter();

    TDataSet* TargetDataSet() const;
    const QList<TImportField>& Fields() const { return m_fields; }
    // The example workbook's file name ("ware.xlsx") and the check grid's layout key.
    QString ExampleName() const { return m_exampleName; }
    int CheckGridKey() const { return m_checkGridKey; }

    // For each field, the sheet column whose title equals the field's label, or -1.
    QList<int> AutoMapping(const QStringList& titles) const;
    // Empties the target and appends one row per sheet row below the titles that holds
    // anything but blanks; each mapped field (column index per field, -1: not mapped) gets
    // its cell through PutValue. Progress: (row count, row).
    void Prepare(const TSheet& sheet, const QList<int>& columns,
                 const std::function<void(int, int)>& progress = {});
    // Empties the target data set.
    void Discard();

    // Puts one source value into a field of the current row. Values that do not fit are
    // noted on the row (its "导入检查" column) and leave the field empty.
    virtual void PutValue(const TImportField& field, const QVariant& value);
    // Every problem of the prepared rows, row by row: notes from PutValue, required fields
    // left empty, texts longer than their column, and the list's own checks.
    QList<TImportProblem> Check();
    // Saves every row inside one transaction: all rows or none. False, with nothing written,
    // when a row is refused or the rows have problems. Database errors roll back and are
    // passed on.
    bool Save();

    // The importers of the four lists.
    static std::unique_ptr<TImporter> ForWares();
    static std::unique_ptr<TImporter> ForSuppliers();
    static std::unique_ptr<TImporter> ForClients();
    static std::unique_ptr<TImporter> ForEmployees();

protected:
    TImporter(std::unique_ptr<TMasterSet> set, QString exampleName, int checkGridKey);
    // Declares a target field by name; the label defaults to the field's display label.
    void AddTarget(const QString& fieldName, bool required = false, const QString& label = {});
    // Fills the defaults of a newly appended row.
    virtual void InitRow() {}
    // The list's own checks of the current row (1-based number given).
    virtual void CheckRow(int /*row*/, QList<TImportProblem>& /*problems*/) {}
    // Saves the current row as a new record; false when it was refused.
    virtual bool SaveRow() = 0;
    // Adds a note to the current row.
    void Note(const QString& text);
    TMasterSet& Set() const { return *m_set; }

private:
    std::unique_ptr<TMasterSet> m_set;
    TField* m_noteField = nullptr;
    QList<TImportField> m_fields;
    QString m_exampleName;
    int m_checkGridKey;
};

// A cell's value as text: numbers in their shortest form, dates as yyyy-mm-dd.
QString CellText(const QVariant& value);
