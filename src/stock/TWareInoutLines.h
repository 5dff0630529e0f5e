#pragma once
// The movement lines of a warehouse held in memory, grouped by goods item: read with one
// forward-only query, then each item's lines are found by a hash lookup. The costing engine
// never queries per item or per line.

#include "RWareInout.h"
#include "TMovementQuery.h"

#include <QHash>
#include <vector>

class TWareInoutLines {
public:
    // Replaces the lines with the result of the query.
    void Load(const TMovementQuery& query);
    void Clear() { m_lines.clear(); }

    // The lines of one goods item in one warehouse, in replay order (empty when none).
    const std::vector<RWareInout>& Lines(int houseId, int wareId) const;
    std::vector<RWareInout>* MutableLines(int houseId, int wareId);
    qsizetype LineCount() const;
    // Calls f(line) for every line held, item after item.
    template <class F> void ForEachLine(F f) const {
        for (const auto& lines : m_lines)
            for (const RWareInout& line : lines) f(line);
    }
    // The goods items of the warehouse that have lines, in Id order.
    QList<int> Wares(int houseId) const;

private:
    static quint64 Key(int houseId, int wareId) { return (quint64(quint32(houseId)) << 32) | quint32(wareId); }
    QHash<quint64, std::vector<RWareInout>> m_lines;
};
