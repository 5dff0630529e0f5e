#pragma once
// The movement lines of a warehouse held in memory, grouped by goods item: read with one
// forward-only query (or two side by side) into one vector, each item's lines next to each other
// and found by a hash lookup. The costing engine never queries per item or per line.

#include "RWareInout.h"
#include "TMovementQuery.h"

#include <QHash>
#include <deque>
#include <functional>
#include <span>
#include <vector>

class TWareInoutLines {
public:
    // Replaces the lines with the result of the query. With readSalesBeside (reports only), an
    // unordered query's sale lines are read on a second connection at the same time as the rest;
    // meanwhile, when given, runs on the first connection after the rest, while the sale lines
    // may still be on their way (without the second connection: after all the lines).
    void Load(const TMovementQuery& query, bool readSalesBeside = false,
              const std::function<void()>& meanwhile = {});
    void Clear();

    // The lines of one goods item in one warehouse, in replay order (empty when none).
    std::span<RWareInout> Lines(int houseId, int wareId);
    qsizetype LineCount() const { return qsizetype(m_lines.size()); }
    // Calls f(line) for every line held, item after item (within an item not always in order).
    template <class F> void ForEachLine(F f) const {
        for (const RWareInout& line : m_lines) f(line);
    }
    // The goods items of the warehouse that have lines, in Id order.
    QList<int> Wares(int houseId) const;

private:
    struct TGroup {
        qsizetype Begin = 0;
        qsizetype Count = 0;
        bool Sorted = false; // in replay order
    };
    void Group(std::initializer_list<std::deque<RWareInout>*> parts, bool ordered);
    static quint64 Key(int houseId, int wareId) { return (quint64(quint32(houseId)) << 32) | quint32(wareId); }
    std::vector<RWareInout> m_lines;
    QHash<quint64, TGroup> m_groups;
};
