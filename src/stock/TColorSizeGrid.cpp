/*
 * Builds the colour-by-size grid of one goods item from the size list and the item's stock in a
 * warehouse, and turns a line's Size into its size lines. Load sets the colours and sizes first,
 * and Book, Qty and SetQty then address cells by their indices in those lists. A reload therefore
 * makes earlier indices meaningless and drops every entered quantity.
 */
#include "TColorSizeGrid.h"

#include "TWareQtyCalc.h"

#include "core/TDatabase.h"

#include <QSqlQuery>

void TColorSizeGrid::Load(int wareId, int houseId, const QDate& date, int regulateId, bool withBook,
                          const QStringList& lineColors, const QStringList& pickColors) {
    // The size list is read again on every load, so Sizes() follows the table as it is now, and a
    // size index is a position in Id order.
    m_sizes.clear();
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Name from sizes order by Id")); q.next();)
        m_sizes.append({q.value(0).toInt(), q.value(1).toString()});
    TWareQtyCalc stock;
    stock.Load(wareId, date, regulateId);
    stock.SelectHouse(houseId);
    QStringList colors;
    TDataSet* ds = stock.DataSet();
    for (int row = 0; row < ds->RecordCount(); ++row)
        colors << ds->CellValue(row, stock.ColorFld->Index()).toString();
    // Stock colours come first and keep the lowest indices; an empty colour or a repeat is
    // skipped, so each colour keeps its first place.
    colors << lineColors << pickColors;
    m_colors.clear();
    for (const QString& c : colors)
        if (!c.isEmpty() && !m_colors.contains(c)) m_colors << c;
    m_book.clear();
    m_qty.clear();
    if (!withBook) return;
    for (int c = 0; c < m_colors.size(); ++c)
        for (int s = 0; s < m_sizes.size(); ++s)
            if (const double book = stock.Qty(houseId, m_colors[c], m_sizes[s].Name); book != 0)
                m_book.insert(Key(c, s), book);
}

int TColorSizeGrid::SizeIndex(const QString& size) const {
    for (int s = 0; s < m_sizes.size(); ++s)
        if (m_sizes[s].Name == size) return s;
    return -1;
}

std::optional<double> TColorSizeGrid::Qty(int color, int size) const {
    const auto it = m_qty.constFind(Key(color, size));
    if (it == m_qty.constEnd()) return std::nullopt;
    return *it;
}

void TColorSizeGrid::SetQty(int color, int size, std::optional<double> qty) {
    if (qty) m_qty.insert(Key(color, size), *qty);
    else m_qty.remove(Key(color, size));
}

QHash<QString, int> SizeIds() {
    QHash<QString, int> ids;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Name from sizes order by Id")); q.next();)
        ids.insert(q.value(1).toString(), q.value(0).toInt());
    return ids;
}

namespace {

template <class Line, class Fill> void Derive(Line& line, const QHash<QString, int>& sizeIds, Fill fill) {
    const auto it = sizeIds.constFind(line.Size);
    // A Size that is not in the list gives sizeId 0, so the line's size lines are all kept at
    // quantity 0 and none is added.
    const int sizeId = it == sizeIds.constEnd() ? 0 : *it;
    auto sizes = line.Sizes;
    line.Sizes.clear();
    for (auto old : sizes)
        if (old.SizeId != sizeId) {
            old.Qty = 0;
            line.Sizes.append(old);
        }
    if (sizeId == 0) return;
    typename decltype(sizes)::value_type size{};
    size.SizeId = sizeId;
    for (const auto& old : sizes)
        if (old.SizeId == sizeId) size.Id = old.Id;
    fill(size);
    line.Sizes.append(size);
}

} // namespace

void DeriveSizeLines(RMovedl& line, const QHash<QString, int>& sizeIds) {
    // A missing Qty gives 0, and 2.6 gives 3.
    Derive(line, sizeIds, [&](RMovedlSize& size) { size.Qty = qRound(line.Qty.value_or(0)); });
}

void DeriveSizeLines(RRegulatedl& line, const QHash<QString, int>& sizeIds) {
    Derive(line, sizeIds, [&](RRegudlSize& size) {
        size.Qty = qRound(line.Qty.value_or(0));
        size.BookQty = qRound(line.BookQty.value_or(0));
        size.ReguQty = qRound(line.ReguQty.value_or(0));
    });
}
