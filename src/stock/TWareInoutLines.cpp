#include "TWareInoutLines.h"

#include "core/TDatabase.h"

namespace {

// Dates come back as dates from PostgreSQL and as stored text ("yyyy-MM-dd...") from SQLite.
QDate ReadDate(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() >= 10) {
            const QChar* c = text.constData();
            auto digits = [c](int from, int count) {
                int n = 0;
                for (int i = from; i < from + count; ++i) n = n * 10 + (c[i].unicode() - u'0');
                return n;
            };
            return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
        }
    }
    return TDatabase::ToDateTime(value).date();
}

} // namespace

void TWareInoutLines::Load(const TMovementQuery& query) {
    m_lines.clear();
    QSqlQuery rows = Database.OpenQuery(query.Sql());
    const bool descriptive = query.Descriptive;
    const int shift = descriptive ? 1 : 0;
    // Ord, [Brief], Qty, Price, Fund, WareId, BizDate, HouseId, IsSale, Cost, dlId, BillId, [BillCode], BillType
    while (rows.next()) {
        RWareInout line;
        if (descriptive) line.Brief = rows.value(1).toString();
        line.Qty = rows.value(1 + shift).toDouble();
        line.Price = rows.value(2 + shift).toDouble();
        line.Fund = rows.value(3 + shift).toDouble();
        line.WareId = rows.value(4 + shift).toInt();
        line.BizDate = ReadDate(rows.value(5 + shift));
        line.HouseId = rows.value(6 + shift).toInt();
        line.IsSale = rows.value(7 + shift).toInt() == 1;
        const QVariant cost = rows.value(8 + shift);
        line.HasStoredCost = !cost.isNull();
        line.StoredCost = cost.toDouble();
        line.dlId = rows.value(9 + shift).toInt();
        line.BillId = rows.value(10 + shift).toInt();
        if (descriptive) line.BillCode = rows.value(12).toString();
        line.BillType = rows.value(11 + 2 * shift).toInt();
        m_lines[Key(line.HouseId, line.WareId)].push_back(std::move(line));
    }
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
