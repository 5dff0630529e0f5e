#include "TCostUpdate.h"

#include "TCostCalc.h"

#include "core/BulkWrite.h"
#include "core/TransactionGuard.h"

#include <QMap>
#include <algorithm>
#include <QSqlQuery>

namespace {

struct TPending {
    int WareId;
    int CostId;
};

} // namespace

int TCostUpdate::Execute() {
    QMap<int, QList<TPending>> byHouse; // warehouses in Id order
    int count = 0;
    {
        QSqlQuery q = Database.OpenQuery(QStringLiteral(
            "SELECT HouseId, WareId, CostId FROM ((saledl left join sale on sale.Id=saledl.MastId) left join ware on "
            "ware.Id=saledl.WareId) WHERE (Cost = 0) OR (Cost IS NULL) group by HouseId, WareId, CostId"));
        while (q.next()) {
            byHouse[q.value(0).toInt()] << TPending{q.value(1).toInt(), q.value(2).isNull() ? -1 : q.value(2).toInt()};
            ++count;
        }
    }
    int done = 0;
    TCostCalc calc;
    std::vector<std::pair<int, double>> costs;
    calc.OnCostUpdate = [&costs](int dlId, double cost) {
        costs.emplace_back(dlId, cost);
        return true;
    };
    for (auto it = byHouse.cbegin(); it != byHouse.cend(); ++it) {
        calc.LoadHouse(it.key(), {});
        for (const TPending& pending : it.value()) {
            calc.Calculate(it.key(), pending.WareId, pending.CostId);
            if (OnProgress) OnProgress(count, ++done);
        }
        calc.InoutLines().Clear();
    }
    // One write in key order: the table's pages are visited once each, in sequence.
    std::sort(costs.begin(), costs.end());
    BulkUpdate(Database, QStringLiteral("saledl"), QStringLiteral("dlId"), QStringLiteral("Cost"), costs);
    return int(costs.size());
}
