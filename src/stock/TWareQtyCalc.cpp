/*
 * Computes one goods item's stock per warehouse, colour and size in a single union query over
 * purchases, sales, transfers and stock counts, and caches the result in m_byHouse. SelectHouse
 * copies one warehouse's pairs into the client dataset's rows. Qty answers straight from the
 * cache, without touching the dataset. Load must run before either of them has anything to show.
 */
#include "TWareQtyCalc.h"

#include "core/TDatabase.h"
#include "core/TDisplaySettings.h"

#include <QSqlQuery>

TWareQtyCalc::TWareQtyCalc() {
    ColorFld = AddFieldDef<TWideStringField>(QStringLiteral("Color"), DisplaySettings.ColorCaption,
                                             TFieldType::WideString, true, 20);
    SizeFld = AddFieldDef<TWideStringField>(QStringLiteral("Size"), DisplaySettings.SizeCaption,
                                            TFieldType::WideString, true, 20);
    QtyFld = AddFieldDef<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"), TFieldType::Float);
    CreateDataSet();
}

void TWareQtyCalc::Load(int wareId, const QDate& endDate, int excludeRegulateId) {
    m_wareId = wareId;
    m_byHouse.clear();
    // An invalid date adds no condition. Otherwise the BizDate bound is substituted for %2 in
    // every branch of the union.
    const QString dates = endDate.isValid() ? QStringLiteral(" and BizDate<=") + Database.DateToSql(endDate) : QString();
    // Purchases count with their type's Sign, and sales count with the opposite sign. A transfer
    // adds to InId and subtracts from OutId: moving 5 from warehouse 1 to 2 gives +5 for 2 and -5
    // for 1. Stock counts add as stored, and only their branch receives the %3 exclusion.
    const QString sql =
        QStringLiteral(
            "select HouseId, d.Color, d.[Size], sum(Sign*Qty) from buy m, buydl d, buytype t where m.Id=d.MastId and "
            "m.TypeId=t.Id and WareId=%1%2 group by HouseId, d.Color, d.[Size] union all select HouseId, d.Color, "
            "d.[Size], -1*sum(Sign*Qty) from sale m, saledl d, saletype t where m.Id=d.MastId and m.TypeId=t.Id and "
            "WareId=%1%2 group by HouseId, d.Color, d.[Size] union all select InId, d.Color, d.[Size], sum(Qty) from "
            "move m, movedl d where m.Id=d.MastId and WareId=%1%2 group by InId, d.Color, d.[Size] union all select "
            "OutId, d.Color, d.[Size], -1*sum(Qty) from move m, movedl d where m.Id=d.MastId and WareId=%1%2 group by "
            "OutId, d.Color, d.[Size] union all select HouseId, d.Color, d.[Size], sum(Qty) from regulate m, "
            "regulatedl d where m.Id=d.MastId and WareId=%1%2%3 group by HouseId, d.Color, d.[Size]")
            .arg(wareId)
            .arg(dates)
            .arg(excludeRegulateId > 0 ? QStringLiteral(" and m.Id<>%1").arg(excludeRegulateId) : QString());
    for (QSqlQuery q = Database.OpenQuery(sql); q.next();) {
        // An empty colour or size is a value like any other; a missing one counts as empty.
        const QString color = q.value(1).toString(), size = q.value(2).toString();
        // operator[] creates an empty list the first time a warehouse appears.
        QList<TPair>& pairs = m_byHouse[q.value(0).toInt()];
        auto it = std::find_if(pairs.begin(), pairs.end(),
                               [&](const TPair& p) { return p.Color == color && p.Size == size; });
        // The same warehouse, colour and size can come from several branches, and those rows are
        // merged: a purchase of 10 and a sale of 3 for one pair leave 7.
        if (it == pairs.end())
            pairs.append({color, size, q.value(3).toDouble()});
        else
            it->Qty += q.value(3).toDouble();
    }
    // Refills the rows for the warehouse selected last; before any SelectHouse call, that is
    // warehouse 0.
    SelectHouse(m_houseId);
}

void TWareQtyCalc::SelectHouse(int houseId) {
    m_houseId = houseId;
    // Controls are disabled while the rows are emptied and appended, so attached views are not
    // refreshed once per row.
    m_dataSet->DisableControls();
    m_dataSet->EmptyDataSet();
    // value() gives an empty list for an unknown warehouse, so the dataset is left with no rows.
    for (const TPair& pair : m_byHouse.value(houseId)) m_dataSet->AppendRecord({pair.Color, pair.Size, pair.Qty});
    m_dataSet->EnableControls();
    m_dataSet->First();
}

// A linear search of the cached pairs. Colour and size must match exactly, with an empty string
// counting as a value.
double TWareQtyCalc::Qty(int houseId, const QString& color, const QString& size) const {
    for (const TPair& pair : m_byHouse.value(houseId))
        if (pair.Color == color && pair.Size == size) return pair.Qty;
    return 0;
}
