/*
 * Reads the goods list for the stock reports. It reads the category codes first, then the goods
 * rows through a native query, and keeps only the rows that pass the filter as they are read. When
 * a sort is given, it reorders the result by the position each item takes in a sorted goods set.
 */
#include "TStockGoods.h"

#include "core/TNativeQuery.h"
#include "data/TWareSet.h"

#include <QHash>
#include <algorithm>

namespace {

// In the goods list's own order, so that both lists agree on each engine. The category codes
// are read apart: joined here, PostgreSQL sorts the whole list instead of reading it in the
// order of its index, three times slower.
const QString GoodsQuery =
    QStringLiteral("select w.Id,w.CostId,w.ClassId,w.LookId,w.Code,w.Name,w.PartNo,w.Brand,w.Package,w.[Unit],"
                   "w.Barcode,w.MinQty,w.MaxQty from Ware w order by ") +
    QLatin1String(WareListOrder);

// A null text stays null; an empty but non-null text stays an empty string.
QVariant TextOrNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

// An empty condition matches every value.
bool Contains(const QString& value, const QString& text) {
    return text.isEmpty() || value.contains(text, Qt::CaseInsensitive);
}

// An empty code or All takes every item, Nulled only unclassified ones and Classed only classified
// ones. Any other code matches category codes beginning with it, regardless of case.
bool InCategory(const RStockGoods& g, const QString& code) {
    if (code.isEmpty() || code == CataCode::All) return true;
    if (code == CataCode::Nulled) return !g.Classified;
    if (code == CataCode::Classed) return g.Classified;
    return g.CataCode.startsWith(code, Qt::CaseInsensitive);
}

// Every condition must hold.
bool Passes(const RStockGoods& g, const TStockGoodsFilter& f) {
    return Contains(g.LookId, f.LookId) && Contains(g.Code, f.Code) && Contains(g.Name, f.Name) &&
           Contains(g.PartNo, f.PartNo) && InCategory(g, f.CataCode);
}

// A user's sort may name any field of the goods set: the goods set sorts, this list follows.
void SortLike(std::vector<RStockGoods>& goods, const QString& sort) {
    // Loads the whole goods set, sorts it and ranks each Id by its position. stable_sort keeps the
    // list order for equal ranks. An Id missing from the set gets rank 0 from QHash::value and
    // sorts with the first.
    TWareSet set;
    set.Load();
    set.SetSort(sort);
    QHash<int, int> rank;
    rank.reserve(set.RecordCount());
    const TField* id = set.FieldByName(QStringLiteral("Id"));
    int n = 0;
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) rank.insert(id->AsInteger(), n++);
    std::stable_sort(goods.begin(), goods.end(),
                     [&](const RStockGoods& a, const RStockGoods& b) { return rank.value(a.Id) < rank.value(b.Id); });
}

} // namespace

// The order must match the shared report columns; CostId, Classified and CataCode are not
// included.
QVariantList RStockGoods::Values() const {
    return {Id,           TextOrNull(LookId),  TextOrNull(Code), TextOrNull(Name),    TextOrNull(PartNo), TextOrNull(Brand),
            TextOrNull(Package), TextOrNull(Unit), TextOrNull(Barcode), MinQty, MaxQty};
}

namespace {

std::vector<RStockGoods> ReadGoods(const TStockGoodsFilter& filter) {
    QHash<int, QString> categoryCodes;
    {
        // The block closes the category query before the goods query opens.
        TNativeQuery c(Database, QStringLiteral("select Id,Code from wareclass"));
        while (c.Next()) categoryCodes.insert(c.Int(0), c.IsNull(1) ? QString() : c.Text(1));
    }
    std::vector<RStockGoods> goods;
    TNativeQuery q(Database, GoodsQuery);
    auto text = [&q](int column) { return q.IsNull(column) ? QString() : q.Text(column); };
    auto number = [&q](int column) { return q.IsNull(column) ? QVariant() : QVariant(q.Double(column)); };
    while (q.Next()) {
        // A null ClassId means unclassified with a null code. A ClassId missing from wareclass
        // gives an empty code through value().
        const bool classified = !q.IsNull(2);
        RStockGoods g{.Id = q.Int(0),
                      .CostId = q.Int(1),
                      .Classified = classified,
                      .CataCode = classified ? categoryCodes.value(q.Int(2)) : QString(),
                      .LookId = text(3),
                      .Code = text(4),
                      .Name = text(5),
                      .PartNo = text(6),
                      .Brand = text(7),
                      .Package = text(8),
                      .Unit = text(9),
                      .Barcode = text(10),
                      .MinQty = number(11),
                      .MaxQty = number(12)};
        // Rows that fail the filter are never stored.
        if (Passes(g, filter)) goods.push_back(std::move(g));
    }
    return goods;
}

} // namespace

std::vector<RStockGoods> ReadStockGoods(const TStockGoodsFilter& filter) {
    std::vector<RStockGoods> goods = ReadGoods(filter); // the native read ends before the sort's query
    // An empty sort keeps the query's order.
    if (!filter.Sort.isEmpty()) SortLike(goods, filter.Sort);
    return goods;
}
