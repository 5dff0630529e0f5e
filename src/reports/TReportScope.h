#pragma once
// What an expression of a template can see while the report prints: the data sets with their
// current rows, the variables, page numbers and the rows a SUM adds up. The renderer keeps it
// up to date; tests fill one by hand.

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TDataSet;

class TReportScope {
public:
    virtual ~TReportScope() = default;

    // The data set bound under the name ("d0"); nullptr when there is none.
    virtual TDataSet* FindDataSet(const QString& name) const;
    // The view row expressions read from the data set (the data set's own cursor is not moved).
    virtual int CurrentRow(const TDataSet* dataSet) const;
    // A variable's value; nullopt for names the report does not know.
    virtual std::optional<QString> Variable(const QString& name) const;
    // The rows [first, last] of the data set that SUM() adds up where it is evaluated: the
    // range in Ranges, or all rows.
    std::pair<int, int> SumRange(const TDataSet* dataSet) const;
    // The template function Show1.
    virtual int Show1(const QString& fieldName, int l1) const;

    int Page = 1;
    int TotalPages = 1;
    int Line = 1;   // row number in the innermost data band being printed, from 1

    // Filled by the owner.
    QHash<QString, TDataSet*> DataSets;
    QHash<QString, int> Rows;        // data set name -> current view row
    QHash<const TDataSet*, std::pair<int, int>> Ranges;
    // Overrides Rows while SUM walks a range.
    QHash<const TDataSet*, int> RowOverride;
};
