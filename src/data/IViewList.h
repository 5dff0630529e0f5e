#pragma once
// What a list window, a pick dialog or a lookup control needs of a master table, whatever the
// table: the seven list operations, the data set to show and the numbers that name its right,
// its report group and its saved grid layouts.

#include <functional>

class TDataSet;

class IViewList {
public:
    virtual ~IViewList() = default;
    // Open the table's editor on a blank record (Add) or on the current row (Edit); both end
    // silently after the right message when the operator lacks the list's right.
    virtual void Add() = 0;
    virtual void Edit() = 0;
    // Asks, then deletes the current row from the database and from the loaded rows.
    virtual void Delete() = 0;
    // Reloads from the database.
    virtual void Refresh() = 0;
    // Prints the loaded rows with the table's report group.
    virtual void Print() = 0;
    // Filters the loaded rows by a keyword; does nothing for tables without keyword fields.
    virtual void Filter(const QString& keyword) = 0;
    // Hands the current row to the pick callback; false when there is none or it refuses.
    virtual bool Pick() = 0;

    virtual TDataSet* ListDataSet() const = 0;
    virtual int Right() const = 0;
    virtual int ReportGroup() const = 0;
    virtual int ListGridKey() const = 0;
    virtual int PickGridKey() const = 0; // 0 when the table has no pick window
};

// The modal editor of a record type, installed by the user interface. It shows the record and,
// on OK, calls save with the edited record; it closes only when save returns true.
template <class R> using TEditorFunc = std::function<void(const R& record, const std::function<bool(R&)>& save)>;
template <class R> TEditorFunc<R>& EditorOf() {
    static TEditorFunc<R> editor;
    return editor;
}

// Prints a list's rows with a report group; installed by the user interface.
using TListPrinter = std::function<void(int reportGroup, TDataSet* rows)>;
TListPrinter& ListPrinter();
