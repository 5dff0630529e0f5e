#include "TCostUpdate.h"

#include "TCostCalc.h"

#include "core/BulkWrite.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Up to this many goods items of a warehouse are read through the goods index; more, and one
// read of the whole warehouse is cheaper. (Lines whose true cost is 0, issues with no stock
// behind them, look uncosted: their pairs are replayed by every run, a few hundred at most.)
constexpr qsizetype WaresReadByIndex = 1000;

// Warehouse -> the goods items to replay there (empty: every item of the warehouse).
QMap<int, QList<int>> PairsToReplay(bool all) {
    QMap<int, QList<int>> pairs;
    if (all) {
        for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id from warehouse order by Id")); q.next();)
            pairs.insert(q.value(0).toInt(), {});
        return pairs;
    }
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral(
             // "cross join" keeps SQLite to this order: the lines without a cost, then their documents.
             "select distinct m.HouseId, d.WareId from saledl d cross join sale m where m.Id=d.MastId and (d.Cost is "
             "null or d.Cost=0) and m.HouseId is not null"));
         q.next();)
        pairs[q.value(0).toInt()] << q.value(1).toInt();
    for (QList<int>& wares : pairs) std::sort(wares.begin(), wares.end());
    return pairs;
}

} // namespace

int TCostUpdate::Execute() {
    const QMap<int, QList<int>> pairs = PairsToReplay(All);
    QHash<int, int> costMethods;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, CostId from ware")); q.next();)
        costMethods.insert(q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt());

    TCostCalc calc;
    std::vector<TGuardedValue> costs;
    calc.OnCostOut = [&costs](const RWareInout& line) {
        if (TCostCalc::CostChanged(line))
            costs.push_back({line.dlId, line.Cost, line.HasStoredCost ? std::optional(line.StoredCost) : std::nullopt});
    };
    const int total = int(pairs.size()) * ProgressPerHouse;
    int h = 0;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it, ++h) {
        const int house = it.key();
        QList<int> wares = it.value();
        if (wares.isEmpty() || wares.size() > WaresReadByIndex) {
            calc.LoadHouse(house, {});
            if (wares.isEmpty()) wares = calc.InoutLines().Wares(house);
        } else {
            TMovementQuery query = TMovementQuery::OfWares(house, wares);
            query.StartFrom = TMovementQuery::Carry::None; // the whole history, as for a warehouse
            calc.Load(query);
        }
        for (qsizetype w = 0; w < wares.size(); ++w) {
            calc.Calculate(house, wares.at(w), costMethods.value(wares.at(w), -1));
            if (OnProgress) OnProgress(total, int(h * ProgressPerHouse + (w + 1) * ProgressPerHouse / wares.size()));
        }
        calc.InoutLines().Clear();
    }
    // One write in key order: the table's pages are visited once each, in sequence.
    std::sort(costs.begin(), costs.end(), [](const TGuardedValue& a, const TGuardedValue& b) { return a.Key < b.Key; });
    return BulkUpdateUnchanged(Database, QStringLiteral("saledl"), QStringLiteral("dlId"), QStringLiteral("Cost"), costs);
}
