#include "TPartnerLedger.h"

#include "TBalanceCalc.h"

#include "core/Format.h"
#include "core/NullableValues.h"
#include "core/TDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// A ledger line before its running balance, with what orders it.
struct TEntry {
    TLedgerLine line;
    double amount = 0;
    QDateTime billTime;
    int order = 0;  // 0 raises, 1 settles
    int source = 0; // statement it came from, as the branches of one union would come
};

// Every statement reads: BizDate, Brief, amount, BillId, BillTime, Code, Note, HouseName and,
// for goods lines, WareId, Qty, Price, dlNote and the goods columns.
void ReadEntries(QList<TEntry>& entries, const QString& sql, int typeId, int order, int source,
                 const QString& briefSuffix = {}) {
    QSqlQuery q = Database.OpenQuery(sql);
    while (q.next()) {
        TEntry e;
        TLedgerLine& l = e.line;
        l.BizDate = TDatabase::ToDateTime(q.value(0)).date();
        l.Brief = q.value(1).toString() + briefSuffix;
        e.amount = q.value(2).toDouble();
        l.TypeId = typeId;
        l.BillId = q.value(3).toInt();
        e.billTime = TDatabase::ToDateTime(q.value(4));
        l.BillCode = q.value(5).toString();
        l.BillNote = q.value(6).toString();
        l.HouseName = q.value(7).toString();
        if (q.record().count() > 8) {
            if (!q.value(8).isNull()) l.WareId = q.value(8).toInt();
            if (!q.value(9).isNull()) l.Qty = q.value(9).toDouble();
            if (!q.value(10).isNull()) l.Price = q.value(10).toDouble();
            l.dlNote = q.value(11).toString();
            if (q.record().count() > 12) {
                l.WareCode = q.value(12).toString();
                l.WareLookId = q.value(13).toString();
                l.WareName = q.value(14).toString();
                l.WarePartNo = q.value(15).toString();
                l.WareBrand = q.value(16).toString();
                l.WarePackage = q.value(17).toString();
                l.WareUnit = q.value(18).toString();
                l.WareBarCode = q.value(19).toString();
                if (!q.value(20).isNull()) l.WareMinQty = q.value(20).toDouble();
                if (!q.value(21).isNull()) l.WareMaxQty = q.value(21).toDouble();
            }
        }
        e.order = order;
        e.source = source;
        entries << e;
    }
}

} // namespace

QList<TLedgerLine> TPartnerLedger::Query(int partnerId, const QDate& first, const QDate& last) {
    QElapsedTimer timer;
    timer.start();
    const TFinanceSide& s = SideOf(m_side);
    const bool byGoods = m_detail == TDetail::ByGoods;
    const QString where = QStringLiteral("m.ClientId=%1 and m.BizDate>=%2 and m.BizDate<=%3")
                              .arg(partnerId)
                              .arg(Database.DateToSql(first), Database.DateToSql(last));
    // Documents whose warehouse or item row is missing still count in the balance, so they are
    // listed too (outer joins), and the running balance agrees with TBalanceCalc.
    const QString trade = QStringLiteral("from (%1 m left join %2 t on t.Id=m.TypeId) left join warehouse h on "
                                         "h.Id=m.HouseId where %3")
                              .arg(s.Trade, s.TradeType, where);
    QList<TEntry> entries;
    if (byGoods) {
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, t.Name, t.Sign*d.Qty*d.Price, m.Id, m.BillTime, m.Code, m.[Note], "
                                   "h.Name, d.WareId, d.Qty, d.Price, d.dlNote, w.Code, w.LookId, w.Name, w.PartNo, "
                                   "w.Brand, w.Package, w.[Unit], w.BarCode, w.MinQty, w.MaxQty from (((%1 m inner join "
                                   "%2 d on m.Id=d.MastId) left join %3 t on t.Id=m.TypeId) left join warehouse h on "
                                   "h.Id=m.HouseId) left join ware w on w.Id=d.WareId where %4 order by d.dlId")
                        .arg(s.Trade, s.TradeLines, s.TradeType, where),
                    s.TradeBillType, 0, 0);
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, '现结', -1*t.Sign*m.RecpFund, m.Id, m.BillTime, m.Code, m.[Note], "
                                   "h.Name, null, null, null, t.Name ") +
                        trade + QStringLiteral(" and m.RecpFund>0"),
                    s.TradeBillType, 1, 1);
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, '%1', m.Sign*m.Fund, m.Id, m.BillTime, m.Code, m.[Note], null, "
                                   "null, null, null, i.Name from %2 m left join %3 i on i.Id=m.ItemId where %4")
                        .arg(s.ShouldBrief, s.Should, s.ShouldItem, where),
                    s.ShouldBillType, 0, 2);
    } else {
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, t.Name, t.Sign*m.ShldFund, m.Id, m.BillTime, m.Code, m.[Note], "
                                   "h.Name ") +
                        trade,
                    s.TradeBillType, 0, 0);
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, t.Name, -1*t.Sign*m.RecpFund, m.Id, m.BillTime, m.Code, m.[Note], "
                                   "h.Name ") +
                        trade + QStringLiteral(" and m.RecpFund>0"),
                    s.TradeBillType, 1, 1, QStringLiteral("现结"));
        // The brief is the item's name after the side's word.
        QList<TEntry> others;
        ReadEntries(others,
                    QStringLiteral("select m.BizDate, i.Name, m.Sign*m.Fund, m.Id, m.BillTime, m.Code, m.[Note], null "
                                   "from %1 m left join %2 i on i.Id=m.ItemId where %3")
                        .arg(s.Should, s.ShouldItem, where),
                    s.ShouldBillType, 0, 2);
        for (TEntry& e : others) e.line.Brief = s.ShouldBrief + e.line.Brief;
        entries += others;
    }
    ReadEntries(entries,
                QStringLiteral("select m.BizDate, '%1', -1*m.Sign*(m.%2+m.OtherFund+m.Prefund), m.Id, m.BillTime, "
                               "m.Code, m.[Note], null%3 from %4 m where %5")
                    .arg(s.SettleBrief, s.Settled,
                         byGoods ? QStringLiteral(", null, null, null, null") : QString(), s.Settle, where),
                s.SettleBillType, 1, 3);
    ReadEntries(entries,
                QStringLiteral("select m.BizDate, '折扣 ', -1*m.Sign*m.DisFund, m.Id, m.BillTime, m.Code, m.[Note], "
                               "null%1 from %2 m where m.DisFund>0 and %3")
                    .arg(byGoods ? QStringLiteral(", null, null, null, null") : QString(), s.Settle, where),
                s.SettleBillType, 1, 4);

    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        if (a.line.BizDate != b.line.BizDate) return a.line.BizDate < b.line.BizDate;
        if (a.billTime != b.billTime) return a.billTime < b.billTime;
        if (a.order != b.order) return a.order < b.order;
        if (a.source != b.source) return a.source < b.source;
        return a.line.BillId < b.line.BillId;
    });

    TBalanceCalc opening(m_side);
    opening.Calc(first.addDays(-1));
    QList<TLedgerLine> lines;
    lines.reserve(entries.size() + 1);
    TLedgerLine open;
    open.BizDate = first.addDays(-1);
    open.Brief = QStringLiteral("结存");
    open.BalanceFund = opening.Fetch(partnerId).Balance;
    lines << open;
    double balance = open.BalanceFund;
    for (TEntry& e : entries) {
        if (e.amount > 0) {
            e.line.InFund = e.amount;
            balance += e.amount;
        } else {
            e.line.OutFund = std::abs(e.amount);
            balance -= std::abs(e.amount);
        }
        balance = RoundFloat(balance, 2);
        e.line.BalanceFund = balance;
        lines << e.line;
    }
    LostTime = timer.elapsed();
    return lines;
}
