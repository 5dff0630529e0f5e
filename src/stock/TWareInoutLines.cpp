#include "TWareInoutLines.h"

#include "core/TBesideWork.h"
#include "core/TNativeQuery.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <tuple>

namespace {

// The replay order of the movement query, within one goods item.
bool ReplaysBefore(const RWareInout& a, const RWareInout& b) {
    const qint64 da = a.BizDate.isValid() ? a.BizDate.toJulianDay() : std::numeric_limits<qint64>::min();
    const qint64 db = b.BizDate.isValid() ? b.BizDate.toJulianDay() : std::numeric_limits<qint64>::min();
    return std::tie(da, a.Ord, a.Seq, b.Qty, a.BillType, a.BillId, a.dlId) <
           std::tie(db, b.Ord, b.Seq, a.Qty, b.BillType, b.BillId, b.dlId);
}

// Appends the lines the statement reads on the connection.
void ReadLines(TDatabase& db, const QString& sql, bool descriptive, std::deque<RWareInout>& into) {
    // Read through the engine's own library: this passes every line of a warehouse's history.
    TNativeQuery rows(db, sql);
    const int shift = descriptive ? 1 : 0;
    // Ord, [Brief], Qty, Price, Fund, WareId, BizDate, HouseId, IsSale, Cost, dlId, BillId, [BillCode], BillType, Seq, Sign
    while (rows.Next()) {
        RWareInout& line = into.emplace_back();
        if (descriptive) line.Brief = rows.Text(1);
        line.Qty = rows.Double(1 + shift);
        line.Price = rows.Double(2 + shift);
        line.Fund = rows.Double(3 + shift);
        line.WareId = rows.Int(4 + shift);
        line.BizDate = rows.Date(5 + shift);
        line.HouseId = rows.Int(6 + shift);
        line.IsSale = rows.Int(7 + shift) == 1;
        line.HasStoredCost = !rows.IsNull(8 + shift);
        line.StoredCost = rows.Double(8 + shift);
        line.dlId = rows.Int(9 + shift);
        line.BillId = rows.Int(10 + shift);
        if (descriptive) line.BillCode = rows.Text(12);
        line.BillType = rows.Int(11 + 2 * shift);
        line.Ord = rows.Int(0);
        line.Seq = rows.Int(12 + 2 * shift);
        line.Sign = rows.Int(13 + 2 * shift);
    }
}

} // namespace

void TWareInoutLines::Clear() {
    m_lines.clear();
    m_groups.clear();
}

void TWareInoutLines::Load(const TMovementQuery& query, bool readSalesBeside,
                           const std::function<void()>& meanwhile) {
    Clear();
    // Read into blocks (no copying as they grow), then moved once into one vector.
    std::deque<RWareInout> read, saleLines;
    if (readSalesBeside && !query.Ordered && TBesideWork::Possible(Database)) {
        // The sale lines, about half of a warehouse's, on a second connection meanwhile.
        TMovementQuery sales = query, others = query;
        sales.Lines = TMovementQuery::Part::Sales;
        others.Lines = TMovementQuery::Part::Others;
        const QString salesSql = sales.Sql();
        TBesideWork beside(Database,
                           [&](TDatabase& db) { ReadLines(db, salesSql, query.Descriptive, saleLines); });
        ReadLines(Database, others.Sql(), query.Descriptive, read);
        if (meanwhile) meanwhile();
        if (!beside.Wait()) ReadLines(Database, salesSql, query.Descriptive, saleLines);
    } else {
        ReadLines(Database, query.Sql(), query.Descriptive, read);
        if (meanwhile) meanwhile();
    }
    Group({&read, &saleLines}, query.Ordered);
}

// Moves the lines read into one vector, each goods item's next to each other in the order they
// were read.
void TWareInoutLines::Group(std::initializer_list<std::deque<RWareInout>*> parts, bool ordered) {
    size_t total = 0;
    for (const auto* part : parts) total += part->size();
    std::vector<int> groupOf;
    groupOf.reserve(total);
    std::vector<quint64> keys;
    QHash<quint64, int> groupIds;
    int current = -1;
    quint64 currentKey = 0;
    for (const auto* part : parts)
        for (const RWareInout& line : *part) {
            // Lines of one item often follow each other; look the item up only when it changes.
            const quint64 key = Key(line.HouseId, line.WareId);
            if (current < 0 || key != currentKey) {
                currentKey = key;
                const auto found = groupIds.constFind(key);
                if (found != groupIds.cend()) {
                    current = *found;
                } else {
                    current = int(keys.size());
                    groupIds.insert(key, current);
                    keys.push_back(key);
                }
            }
            groupOf.push_back(current);
        }
    // Where each item's lines start, then the lines in the vector's order, then each moved there.
    std::vector<qsizetype> next(keys.size(), 0);
    for (int g : groupOf) ++next[size_t(g)];
    m_groups.reserve(qsizetype(keys.size()));
    qsizetype begin = 0;
    for (size_t g = 0; g < keys.size(); ++g) {
        m_groups.insert(keys[g], TGroup{begin, next[g], ordered});
        const qsizetype count = next[g];
        next[g] = begin;
        begin += count;
    }
    std::vector<RWareInout*> order(total);
    size_t i = 0;
    for (auto* part : parts)
        for (RWareInout& line : *part) order[size_t(next[size_t(groupOf[i++])]++)] = &line;
    m_lines.reserve(total);
    for (RWareInout* line : order) m_lines.push_back(std::move(*line));
}

std::span<RWareInout> TWareInoutLines::Lines(int houseId, int wareId) {
    const auto it = m_groups.find(Key(houseId, wareId));
    if (it == m_groups.end()) return {};
    const auto begin = m_lines.begin() + it->Begin, end = begin + it->Count;
    // Each item's lines are put in replay order when first asked for: the costing of a
    // report's goods then sorts on its own thread, and an item never costed is never sorted.
    if (!it->Sorted) {
        std::sort(begin, end, ReplaysBefore);
        it->Sorted = true;
    }
    return std::span<RWareInout>(begin, end);
}

QList<int> TWareInoutLines::Wares(int houseId) const {
    QList<int> wares;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (int(it.key() >> 32) == houseId) wares << int(quint32(it.key()));
    std::sort(wares.begin(), wares.end());
    return wares;
}
