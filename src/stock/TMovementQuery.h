#pragma once
// The movement query: every line that moved goods into or out of one warehouse (purchases and
// their returns, sales and their returns, transfers in and out, stock counts) plus the layers of
// the carry-forward it starts from, in the order the costing engine replays them.

#include <QDate>
#include <QList>
#include <QString>

struct TMovementQuery {
    enum class Carry {
        None,      // read the whole history
        BeforeEnd, // start from the last carry-forward ending before EndDate
        Latest,    // start from the last carry-forward of all
        Before,    // start from the last carry-forward ending before CarryBefore
    };

    // Which lines: all, or one of the two halves a report reads side by side.
    enum class Part {
        Every,
        Sales,  // sale lines only
        Others, // every line but the sale lines, carry layers included
    };

    int HouseId = 0;
    QList<int> WareIds; // empty: every goods item of the warehouse
    QDate EndDate;      // null: no end
    QDate CarryBefore;  // with Carry::Before
    Carry StartFrom = Carry::None;
    // With the texts the ledgers show (Brief, BillCode); the engine does without them.
    bool Descriptive = true;
    // With the replay order in the statement; the engine reads without it and puts each goods
    // item's lines in order itself, which is cheaper than one sort of the whole warehouse.
    bool Ordered = true;
    Part Lines = Part::Every;

    // A warehouse up to a date (null: whole history); starts from the carry-forward before it.
    static TMovementQuery OfHouse(int houseId, const QDate& endDate);
    // Some goods items of a warehouse, from the last carry-forward of all, without an end date.
    static TMovementQuery OfWares(int houseId, const QList<int>& wareIds);

    // The statement; looks up the carry-forward to start from.
    QString Sql() const;
    // The carry-forward the statement starts from: its Id (0 for none) and end date.
    int CarryId() const;
    QDate CarryDate() const;

private:
    mutable int m_carryId = -1;
    mutable QDate m_carryDate;
    void FindCarry() const;
};
