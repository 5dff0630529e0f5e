#include "TCostUpdate.h"

#include "TCostCalc.h"

#include "core/BulkWrite.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

int TCostUpdate::Execute() {
    // The warehouses with a sale line still without a cost; which goods items need replaying is
    // seen in each warehouse's lines once they are loaded.
    QList<int> houses;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral(
             "select distinct HouseId from sale where Id in (select MastId from saledl where (Cost = 0) or (Cost is "
             "null)) and HouseId is not null order by HouseId"));
         q.next();)
        houses << q.value(0).toInt();
    QHash<int, int> costMethods;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, CostId from ware")); q.next();)
        costMethods.insert(q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt());

    TCostCalc calc;
    std::vector<std::pair<int, double>> costs;
    calc.OnCostUpdate = [&costs](int dlId, double cost) {
        costs.emplace_back(dlId, cost);
        return true;
    };
    const int total = int(houses.size()) * ProgressPerHouse;
    for (qsizetype h = 0; h < houses.size(); ++h) {
        const int house = houses.at(h);
        calc.LoadHouse(house, {});
        const QList<int> wares = calc.InoutLines().WaresWithoutCost(house);
        for (qsizetype w = 0; w < wares.size(); ++w) {
            calc.Calculate(house, wares.at(w), costMethods.value(wares.at(w), -1));
            if (OnProgress) OnProgress(total, int(h * ProgressPerHouse + (w + 1) * ProgressPerHouse / wares.size()));
        }
        calc.InoutLines().Clear();
    }
    // One write in key order: the table's pages are visited once each, in sequence.
    std::sort(costs.begin(), costs.end());
    BulkUpdate(Database, QStringLiteral("saledl"), QStringLiteral("dlId"), QStringLiteral("Cost"), costs);
    return int(costs.size());
}
