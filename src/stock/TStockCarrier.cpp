/*
 * Makes and removes stock carry-forwards. Carry checks the right and the date and reads every
 * goods item and warehouse id. It then opens a transaction, locks the stock period and adds a
 * carry row with the next id. It replays each item in each warehouse up to the date with the
 * inherited TCostCalc, collecting the remaining layers for carrystock and, through the CostOut
 * override, the sale costs that changed. Everything is written before the commit. Uncarry deletes
 * the carry and carrystock rows from the first carry-forward ending on or after the date.
 */
#include "TStockCarrier.h"

#include "documents/StockBalances.h"
#include "documents/StockPeriod.h"

#include "core/BulkWrite.h"
#include "core/Errors.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "core/TransactionGuard.h"

#include <QSqlQuery>

namespace {

// The first column of the first row; a null QVariant when there is no row.
QVariant Scalar(const QString& sql, const TDBParameters& params = {}) {
    QSqlQuery q = Database.OpenQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

struct TGoodsItem {
    int Id;
    int CostId;
};

} // namespace

bool TStockCarrier::LastCarry(const QDate& upTo, int& id, QDate& endDate) { return LastStockCarry(upTo, id, endDate); }

void TStockCarrier::Carry(const QDate& endDate) {
    Operator.RequireRight(Right::StockCarry);
    // Documents may still be dated on days to come: a carry-forward there would close them.
    if (endDate > Database.ServerNow().date())
        throw Exception(QStringLiteral("结转日期%1不能晚于今天.").arg(endDate.toString(Qt::ISODate)));

    std::vector<TGoodsItem> goods;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, CostId from ware order by Id")); q.next();)
        goods.push_back({q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt()});
    QList<int> houses;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id from warehouse order by Id")); q.next();)
        houses << q.value(0).toInt();

    TransactionGuard tx(Database);
    // One carry-forward at a time, and no goods document written meanwhile: the second waits
    // here and then sees the first one's date.
    LockStockPeriod(true);
    const QDate last = LastCarryDate();
    // An equal date passes and inserts a further carry row under a new Id.
    if (last.isValid() && last > endDate) throw Exception(QStringLiteral("本次结转日期必须在上次结转之后，否则请反结转."));
    // An empty carry table gives a null max, which toInt turns into 0, so the first id is 1.
    const int id = Scalar(QStringLiteral("select max(Id) from carry")).toInt() + 1;
    Database.Execute(QStringLiteral("insert into carry(Id, EndDate)values(:Id, :EndDate)"),
                     {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EndDate"), endDate)});
    QList<QVariantList> layers;
    for (int house : houses) {
        LoadHouse(house, endDate);
        // Cleared for each warehouse, because BulkUpdate writes that warehouse's changed costs
        // after its items.
        m_costs.clear();
        int done = 0;
        for (const TGoodsItem& item : goods) {
            Calculate(house, item.Id, item.CostId);
            // Layers are stored only for items that have lines in the replay, so an item with no
            // movement gets no carrystock row.
            if (!CalculatedLines().empty())
                for (const TLayer& layer : Layers())
                    layers << QVariantList{id, house, item.Id, layer.StockQty, layer.InPrice};
            // The done count starts again at 0 for each warehouse.
            if (CalcProgressEvent) CalcProgressEvent(int(goods.size()), ++done);
        }
        BulkUpdate(Database, QStringLiteral("saledl"), QStringLiteral("dlId"), QStringLiteral("Cost"), m_costs);
    }
    BulkInsert(Database, QStringLiteral("carrystock"),
               {QStringLiteral("MastId"), QStringLiteral("HouseId"), QStringLiteral("WareId"), QStringLiteral("Qty"),
                QStringLiteral("Price")},
               layers);
    tx.commit();
    InoutLines().Clear();
}

void TStockCarrier::CostOut(RWareInout& line) {
    // Only lines that CostChanged reports are queued, so BulkUpdate writes just those saledl rows.
    if (CostChanged(line)) m_costs.emplace_back(line.dlId, line.Cost);
}

void TStockCarrier::Uncarry(const QDate& endDate) {
    Operator.RequireRight(Right::StockCarry);
    TransactionGuard tx(Database);
    LockStockPeriod(true);
    // Every carry with an Id from the first match on is removed. This relies on ids growing with
    // the end date, which Carry keeps by refusing earlier dates.
    const QVariant first = Scalar(QStringLiteral("select min(Id) from carry where EndDate>=:EndDate"),
                                  {DBParam(QStringLiteral("EndDate"), endDate)});
    // With no carry-forward to remove, it returns before any delete, leaving the tables unchanged.
    if (first.isNull()) return;
    // The carrystock rows refer to carry through MastId, so they are deleted first.
    Database.Execute(QStringLiteral("delete from carrystock where MastId>=:MastId"),
                     {DBParam(QStringLiteral("MastId"), first.toInt())});
    Database.Execute(QStringLiteral("delete from carry where Id>=:MastId"),
                     {DBParam(QStringLiteral("MastId"), first.toInt())});
    tx.commit();
}
