#pragma once
// Stock quantities of a few goods items in one warehouse, summed in SQL from the last
// carry-forward on: what the negative-stock check of a document save needs. Quantities do not
// depend on the cost method, so no replay is made.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// The last carry-forward ending on or before the date (any when the date is null): its Id and
// end date; false when there is none.
bool LastStockCarry(const QDate& upTo, int& id, QDate& endDate);

struct TStockBalanceQuery {
    int HouseId = 0;
    QList<int> WareIds;
    QDate EndDate; // documents dated up to this day count
    // A document left out of the sum (its header table and Id), so that a save can add the
    // document as it is about to be written instead of as it is stored.
    QString ExcludeTable;
    int ExcludeId = 0;

    // WareId -> quantity, for the goods that have any movement; one statement.
    QHash<int, double> Run() const;
    // The end date of the carry-forward the sum starts from (null: none).
    QDate CarryDate() const;

private:
    mutable int m_carryId = -1;
    mutable QDate m_carryDate;
    void FindCarry() const;
};
