#include "TWareInoutLines.h"

#include "core/TNativeQuery.h"

#include <algorithm>
#include <limits>
#include <tuple>

void TWareInoutLines::Load(const TMovementQuery& query) {
    m_lines.clear();
    // Read through the engine's own library: this passes every line of a warehouse's history.
    TNativeQuery rows(Database, query.Sql());
    const bool descriptive = query.Descriptive;
    const int shift = descriptive ? 1 : 0;
    // Ord, [Brief], Qty, Price, Fund, WareId, BizDate, HouseId, IsSale, Cost, dlId, BillId, [BillCode], BillType, Seq, Sign
    std::vector<RWareInout>* current = nullptr;
    quint64 currentKey = 0;
    while (rows.Next()) {
        RWareInout line;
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
        // Lines of one item often follow each other; look the group up only when it changes.
        const quint64 key = Key(line.HouseId, line.WareId);
        if (!current || key != currentKey) {
            current = &m_lines[key];
            currentKey = key;
        }
        current->push_back(std::move(line));
    }
    if (query.Ordered) return;
    // The replay order of the movement query, per goods item.
    for (auto& lines : m_lines)
        std::sort(lines.begin(), lines.end(), [](const RWareInout& a, const RWareInout& b) {
            const qint64 da = a.BizDate.isValid() ? a.BizDate.toJulianDay() : std::numeric_limits<qint64>::min();
            const qint64 db = b.BizDate.isValid() ? b.BizDate.toJulianDay() : std::numeric_limits<qint64>::min();
            return std::tie(da, a.Ord, a.Seq, b.Qty, a.BillType, a.BillId, a.dlId) <
                   std::tie(db, b.Ord, b.Seq, a.Qty, b.BillType, b.BillId, b.dlId);
        });
}

const std::vector<RWareInout>& TWareInoutLines::Lines(int houseId, int wareId) const {
    static const std::vector<RWareInout> none;
    const auto it = m_lines.constFind(Key(houseId, wareId));
    return it == m_lines.cend() ? none : *it;
}

std::vector<RWareInout>* TWareInoutLines::MutableLines(int houseId, int wareId) {
    const auto it = m_lines.find(Key(houseId, wareId));
    return it == m_lines.end() ? nullptr : &*it;
}

qsizetype TWareInoutLines::LineCount() const {
    qsizetype n = 0;
    for (const auto& lines : m_lines) n += qsizetype(lines.size());
    return n;
}

QList<int> TWareInoutLines::Wares(int houseId) const {
    QList<int> wares;
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it)
        if (int(it.key() >> 32) == houseId) wares << int(quint32(it.key()));
    std::sort(wares.begin(), wares.end());
    return wares;
}
