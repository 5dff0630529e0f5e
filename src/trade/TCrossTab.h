#pragma once
// The engine of every purchase and sales cross-tab: one row per object (goods item, category,
// partner, employee, district, warehouse or year) and one column per month, quarter and
// weekday of the business date, with their total.
//
// A refresh lists the objects first (rows without figures keep empty cells), then reads the
// source's lines once and adds each line's amount to the columns of its month, its quarter,
// its weekday and to the total. Amounts are rounded to cents line by line, as the printed
// figures are ("0.00"), halves away from zero. Objects of the source missing from the list get
// a row of their own with the member's "not found" name.

#include "documents/TWhereBuilder.h"

#include "core/TQyClientDataSet.h"

class TCrossTab : public TQyClientDataSet {
public:
    // Rebuilds every row from the condition; the cursor ends on the first row. Progress is
    // (rows, rows filled), called as the rows go into the set.
    void Refresh();
    // Shows or hides the 12 month, 4 quarter and 7 weekday columns.
    void ShowColumns(bool months, bool quarters, bool weekdays);
    // Deletes the rows that received no figure (an empty total); a total of 0.00 stays.
    void HideEmptyRows();

    QList<TField*> MonthFlds;   // January .. December
    QList<TField*> QuarterFlds; // first .. fourth quarter
    QList<TField*> WeekdayFlds; // Monday .. Sunday
    TField* TotalFld = nullptr;
    // Goods cross-tabs only: the quantity and the average price (total / quantity).
    TField* QtyTotFld = nullptr;
    TField* PriceAvgFld = nullptr;

protected:
    // The 24 period columns in this order: months, quarters, weekdays, total.
    void AddPeriodFields(const QStringList& names, const QStringList& labels);
    // The goods cross-tab's quantity and average price, after its key columns.
    void AddGoodsTotals(const QString& priceLabel);

public:
    // What a member says about its objects.
    struct TObjects {
        QList<TField*> columns;     // the key first, then the columns the list fills
        QString listSql;            // lists the objects in those columns; empty: no list
        TDBParameters listParams;
        QString keyExpr;            // the object's key in the source statement
        TField* nameColumn = nullptr; // where an object missing from the list gets its name
        std::function<QString(const QVariant& key)> missingName;
    };

protected:
    virtual TObjects Objects() const = 0;
    // The source: "from ... where 1=1" with the condition's clauses; each row one line with its
    // amount and quantity expressions.
public:
    struct TSource {
        std::function<QString(const QString& used)> from; // given the text that names its tables
        TWhereBuilder where;
        QString amount, qty;
        QString dates; // the document table "m" whose BizDate the periods come from
    };
    // The year of a line's business date, for a member keyed by year.
    static QString YearExpr();

protected:
    virtual TSource Source() const = 0;
};
