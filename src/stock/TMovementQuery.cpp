/*
 * Builds one UNION ALL statement over every document line that moves goods through a warehouse,
 * plus the carry-forward layers it starts from. The factories set the warehouse, goods items, end
 * date and carry mode. The first call to Sql, CarryId or CarryDate looks up the carry-forward once
 * and keeps it, so the fields must be set before that call. The carry date then bounds the lines
 * from below and EndDate bounds them from above.
 */
#include "TMovementQuery.h"

#include "RWareInout.h"
#include "TStockCarrier.h"

#include "documents/StockBalances.h"

#include "core/TDatabase.h"

TMovementQuery TMovementQuery::OfHouse(int houseId, const QDate& endDate) {
    TMovementQuery q;
    q.HouseId = houseId;
    q.EndDate = endDate;
    // Without an end date there is no carry-forward to start from, so the whole history is read.
    q.StartFrom = endDate.isValid() ? Carry::BeforeEnd : Carry::None;
    return q;
}

TMovementQuery TMovementQuery::OfWares(int houseId, const QList<int>& wareIds) {
    TMovementQuery q;
    q.HouseId = houseId;
    q.WareIds = wareIds;
    q.StartFrom = Carry::Latest;
    return q;
}

void TMovementQuery::FindCarry() const {
    // A value of -1 means the lookup has not run yet. After the first call the result is kept even
    // if the fields change.
    if (m_carryId >= 0) return;
    // This is set before the lookup, so Carry::None or a failed lookup leaves 0 and is not
    // retried.
    m_carryId = 0;
    QDate upTo; // null: any date
    if (StartFrom == Carry::None) return;
    // Using the day before the end date means a carry-forward dated on the end date itself is not
    // used.
    if (StartFrom == Carry::BeforeEnd) upTo = EndDate.addDays(-1);
    if (StartFrom == Carry::Before) upTo = CarryBefore.addDays(-1);
    int id = 0;
    QDate date;
    // Carry::Latest leaves upTo null, so any carry-forward qualifies.
    if (LastStockCarry(upTo, id, date)) {
        m_carryId = id;
        m_carryDate = date;
    }
}

int TMovementQuery::CarryId() const {
    FindCarry();
    return m_carryId;
}

QDate TMovementQuery::CarryDate() const {
    FindCarry();
    return m_carryDate;
}

QString TMovementQuery::Sql() const {
    FindCarry();
    const auto& dialect = Database.Dialect();
    QString dates;
    if (EndDate.isValid()) dates += QStringLiteral(" and m.BizDate<=") + Database.DateToSql(EndDate);
    // The end date is inclusive, but lines on the carry date are excluded, because the carry
    // layers stand for the stock up to that date.
    if (m_carryId > 0) dates += QStringLiteral(" and m.BizDate>") + Database.DateToSql(m_carryDate);
    QString wares;
    if (!WareIds.isEmpty()) {
        QStringList ids;
        for (int id : WareIds) ids << QString::number(id);
        // For ids 5 and 7 this gives " and d.WareId in (5,7)"; the ids are written in as numbers.
        wares = QStringLiteral(" and d.WareId in (%1)").arg(ids.join(u','));
    }
    const QString house = QString::number(HouseId);
    // For a few goods items the lines are found through the goods index: on SQLite, which has no
    // statistics, "+" keeps it from walking every document of the warehouse instead. PostgreSQL
    // plans by its statistics and can't estimate "+HouseId": there it would do just that.
    const QString houseTerm = WareIds.isEmpty() || Database.IsSqlServer() ? QString() : QStringLiteral("+");
    const QString where = wares + dates;

    // Columns: Ord, [Brief], Qty, Price, Fund, WareId, BizDate, HouseId, IsSale, Cost, dlId,
    // BillId, [BillCode], BillType, Seq, Sign. Seq orders the carry layers as they were written;
    // Sign is the document type's (1 for returns' opposites), so the summaries can sign amounts.
    auto member = [&](const QString& ord, const QString& brief, const QString& qty, const QString& houseColumn,
                      const QString& isSale, const QString& cost, int billType, const QString& from,
                      const QString& joins, const QString& sign) {
        QString s = QStringLiteral("select ") + ord + QStringLiteral(" as Ord, ");
        // Brief and BillCode are added only when Descriptive is set. The carry member below does
        // the same, so every member has the same number of columns.
        if (Descriptive) s += brief + QStringLiteral(" as Brief, ");
        s += qty + QStringLiteral(" as Qty, d.Price, d.Fund, d.WareId, m.BizDate, m.") + houseColumn +
             QStringLiteral(" as HouseId, ") + isSale + QStringLiteral(" as IsSale, ") + cost +
             QStringLiteral(" as Cost, d.dlId, m.Id as BillId, ");
        if (Descriptive) s += QStringLiteral("m.Code as BillCode, ");
        s += QString::number(billType) + QStringLiteral(" as BillType, 0 as Seq, ") + sign + QStringLiteral(" as Sign from ") + from +
             QStringLiteral(" where ") + houseTerm + QStringLiteral("m.") + houseColumn + u'=' + house +
             QStringLiteral(" and d.MastId=m.Id") + joins + where;
        return s;
    };
    const QString saleBrief = dialect.Concat({QStringLiteral("'销售'"), QStringLiteral("t.Name")});
    const QString buyBrief = dialect.Concat({QStringLiteral("'采购'"), QStringLiteral("t.Name")});
    QStringList members;
    if (Lines != Part::Others)
        members << member(QStringLiteral("1"), saleBrief, QStringLiteral("-1*t.Sign*d.Qty"), QStringLiteral("HouseId"),
                          QStringLiteral("1"), QStringLiteral("d.Cost"), BillType::Sale,
                          QStringLiteral("saledl d, sale m, saletype t"), QStringLiteral(" and m.TypeId=t.Id"),
                          QStringLiteral("t.Sign"));
    if (Lines != Part::Sales) {
        members << member(QStringLiteral("0"), buyBrief, QStringLiteral("t.Sign*d.Qty"), QStringLiteral("HouseId"),
                          QStringLiteral("0"), QStringLiteral("0"), BillType::Buy, QStringLiteral("buydl d, buy m, buytype t"),
                          QStringLiteral(" and m.TypeId=t.Id"), QStringLiteral("t.Sign"));
        members << member(QStringLiteral("0"), QStringLiteral("'盘点'"), QStringLiteral("d.Qty"), QStringLiteral("HouseId"),
                          QStringLiteral("0"), QStringLiteral("0"), BillType::Regulate,
                          QStringLiteral("regulatedl d, regulate m"), {}, QStringLiteral("1"));
        // A transfer appears twice: as a receipt in InId's warehouse, and with a negated quantity
        // in OutId's warehouse. Ord is 1 for sales and transfers out, so within one day receipts
        // sort before issues.
        members << member(QStringLiteral("0"), QStringLiteral("'调入'"), QStringLiteral("d.Qty"), QStringLiteral("InId"),
                          QStringLiteral("0"), QStringLiteral("0"), BillType::Move, QStringLiteral("movedl d, move m"), {}, QStringLiteral("1"));
        members << member(QStringLiteral("1"), QStringLiteral("'调出'"), QStringLiteral("-d.Qty"), QStringLiteral("OutId"),
                          QStringLiteral("0"), QStringLiteral("0"), BillType::Move, QStringLiteral("movedl d, move m"), {}, QStringLiteral("1"));
        // Carry layers belong only to the non-sale half, so Part::Sales reads sale lines alone.
        if (m_carryId > 0) {
            QString s = QStringLiteral("select 0, ");
            if (Descriptive) s += QStringLiteral("'结转', ");
            // These columns match the other members by position. Fund is Qty × Price, and BizDate
            // is null so the layers sort before every line. The carry row's Id becomes Seq, so the
            // layers keep the order they were written in.
            s += QStringLiteral("Qty, Price, Qty*Price, WareId, null, HouseId, 0, 0, 0, 0, ");
            if (Descriptive) s += QStringLiteral("null, ");
            s += QStringLiteral("0, Id, 1 from carrystock d where MastId=%1 and HouseId=%2").arg(m_carryId).arg(house);
            // The goods filter applies here, but the date bounds do not, because the layers have
            // no business date.
            s += wares;
            members << s;
        }
    }
    // A total order: the same data gives the same costs on every engine (TWareInoutLines sorts
    // by the same key).
    QString sql = members.join(QStringLiteral(" union all "));
    // The key ends with BillId and dlId, so no two lines tie.
    if (Ordered) sql += QStringLiteral(" order by BizDate nulls first, Ord, Seq, Qty desc, BillType, BillId, dlId");
    return sql;
}
