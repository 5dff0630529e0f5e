#pragma once
// What a goods document does to stock, as stored: its lines as (warehouse, goods item, date and
// whatever else changes costs). A save, change or delete compares the touch before and after;
// the costs of the sale lines of every (warehouse, goods item) of a line that differs, dated on
// or after the earliest date of such a line, are cleared in the same transaction, so that the
// next recalculation replays exactly those pairs. A sale line without a cost holds NULL or 0.

#include "TDocumentKind.h"

#include <QDate>
#include <QList>
#include <QString>

class TStockTouch {
public:
    // The document's lines as stored now (none when it does not exist).
    static TStockTouch Read(const TDocumentKind& kind, int id);

    // One statement through the goods index. A cleared cost is NULL or 0 (both mean "no cost");
    // clearing turns NULL into 0 and anything else into NULL, so that even a line that had no
    // cost is seen as changed by a recalculation that read it before (TCostUpdate writes only
    // to lines still as it read them).
    static void ClearLaterCosts(const TStockTouch& before, const TStockTouch& after);

    bool operator==(const TStockTouch& other) const { return m_rows == other.m_rows; }

private:
    struct TRow {
        int HouseId = 0;
        int WareId = 0;
        QDate BizDate;
        QString Text; // every column, compared as text
        bool operator<(const TRow& other) const { return Text < other.Text; }
        bool operator==(const TRow& other) const { return Text == other.Text; }
    };
    QList<TRow> m_rows; // sorted
};
