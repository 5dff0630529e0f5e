/*
 * Builds one partner's ledger by reading each kind of document for the side into unsorted entries,
 * ordering them by small keys and then walking them with a running balance. Names of types, items
 * and warehouses are read up front into hashes that every ReadEntries call shares; in ByGoods mode
 * the goods items are read the same way. The opening balance comes from TBalanceCalc for the day
 * before the range, and the walk continues from that figure.
 */
#include "TPartnerLedger.h"

#include "TBalanceCalc.h"

#include "core/Format.h"
#include "core/TDatabase.h"
#include "core/TNativeQuery.h"
#include "core/WallClock.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Used for entries whose BillTime is null or unparsable, which therefore sort first within their
// day.
constexpr qint64 NoTime = std::numeric_limits<qint64>::min(); // before every time, as an invalid QDateTime

// A ledger line before its running balance, with what orders it.
struct TEntry {
    TLedgerLine line;
    double amount = 0;
    qint64 billTime = NoTime; // milliseconds since the epoch
    int order = 0;  // 0 raises, 1 settles
    int source = 0; // statement it came from, as the branches of one union would come
};

// Names by key (types, warehouses, items): a few rows read once, so that the busiest partner's
// tens of thousands of lines share their texts instead of reading them row by row.
QHash<int, QString> Names(const QString& table) {
    QHash<int, QString> names;
    for (TNativeQuery q(Database, QStringLiteral("select Id, Name from %1").arg(table)); q.Next();)
        names.insert(q.Int(0), q.Text(1));
    return names;
}

struct TWare {
    QString Code, LookId, Name, PartNo, Brand, Package, Unit, BarCode;
    std::optional<double> MinQty, MaxQty;
};

// Keeps a database null apart from 0, so a line without a quantity or price shows empty instead of
// zero.
std::optional<double> Nullable(const TNativeQuery& q, int column) {
    return q.IsNull(column) ? std::nullopt : std::optional<double>(q.Double(column));
}

// Every statement reads: BizDate, the key of its name (type or item), amount, Id, BillTime,
// Code, Note, HouseId and, for goods lines, WareId, Qty, Price, dlNote. `named` puts the name
// where the statement's lines show it.
void ReadEntries(QList<TEntry>& entries, const QString& sql, int typeId, int order, int source,
                 const QHash<int, QString>& names, const std::function<void(TLedgerLine&, const QString&)>& named,
                 const QHash<int, QString>& houses, const QHash<int, TWare>* wares = nullptr) {
    // Columns are read by position: every statement needs the first eight, and the last four are
    // read only when wares is given.
    for (TNativeQuery q(Database, sql); q.Next();) {
        TEntry e;
        TLedgerLine& l = e.line;
        l.BizDate = q.Date(0);
        // A null key and a key missing from names both give an empty name, which named still
        // receives.
        named(l, q.IsNull(1) ? QString() : names.value(q.Int(1)));
        e.amount = q.Double(2);
        l.TypeId = typeId;
        l.BillId = q.Int(3);
        if (!q.IsNull(4)) {
            const QDateTime time = ParseWallClock(q.Text(4));
            // An unparsable time leaves billTime at NoTime rather than failing the read.
            if (time.isValid()) e.billTime = time.toMSecsSinceEpoch();
        }
        l.BillCode = q.Text(5);
        if (!q.IsNull(6)) l.BillNote = q.Text(6);
        if (!q.IsNull(7)) l.HouseName = houses.value(q.Int(7));
        if (wares) {
            if (!q.IsNull(8)) {
                l.WareId = q.Int(8);
                // An item missing from wares gives an empty TWare, so its texts stay empty and its
                // bounds unset.
                const TWare w = wares->value(*l.WareId);
                l.WareCode = w.Code;
                l.WareLookId = w.LookId;
                l.WareName = w.Name;
                l.WarePartNo = w.PartNo;
                l.WareBrand = w.Brand;
                l.WarePackage = w.Package;
                l.WareUnit = w.Unit;
                l.WareBarCode = w.BarCode;
                l.WareMinQty = w.MinQty;
                l.WareMaxQty = w.MaxQty;
            }
            // Read for every statement given wares, so the on-the-spot and other-document lines
            // keep a null quantity and price.
            l.Qty = Nullable(q, 9);
            l.Price = Nullable(q, 10);
            if (!q.IsNull(11)) l.dlNote = q.Text(11);
        }
        e.order = order;
        e.source = source;
        entries << e;
    }
}

} // namespace

// Returns the opening line followed by every entry of the range; LostTime records the whole call,
// opening balance included.
QList<TLedgerLine> TPartnerLedger::Query(int partnerId, const QDate& first, const QDate& last) {
    QElapsedTimer timer;
    timer.start();
    const TFinanceSide& s = SideOf(m_side);
    const bool byGoods = m_detail == TDetail::ByGoods;
    // The partner id goes in as a number and both dates as the database's date text; every
    // statement below shares this condition.
    const QString where = QStringLiteral("m.ClientId=%1 and m.BizDate>=%2 and m.BizDate<=%3")
                              .arg(partnerId)
                              .arg(Database.DateToSql(first), Database.DateToSql(last));
    const QHash<int, QString> types = Names(s.TradeType), items = Names(s.ShouldItem), houses = Names(QStringLiteral("warehouse"));
    const QHash<int, QString> none;
    auto brief = [](TLedgerLine& l, const QString& name) { l.Brief = name; };
    // Documents whose warehouse, type or item row is missing still count in the balance, so
    // they are listed too (an outer join, an empty name), and the running balance agrees with
    // TBalanceCalc.
    const QString typed = QStringLiteral("from %1 m left join %2 t on t.Id=m.TypeId where %3").arg(s.Trade, s.TradeType, where);
    QList<TEntry> entries;
    if (byGoods) {
        // Only the items that appear on this partner's lines in the range are read.
        QHash<int, TWare> wares;
        for (TNativeQuery q(Database, QStringLiteral("select Id, Code, LookId, Name, PartNo, Brand, Package, [Unit], "
                                                     "BarCode, MinQty, MaxQty from ware where Id in (select d.WareId "
                                                     "from %1 m inner join %2 d on m.Id=d.MastId where %3)")
                                          .arg(s.Trade, s.TradeLines, where));
             q.Next();)
            wares.insert(q.Int(0), {q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5), q.Text(6), q.Text(7),
                                    q.Text(8), Nullable(q, 9), Nullable(q, 10)});
        // One entry per sale (purchase) line, its amount being the type's sign times quantity
        // times price. The lines are read in dlId order, so the stable sort keeps a document's
        // lines in that order.
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, m.TypeId, t.Sign*d.Qty*d.Price, m.Id, m.BillTime, m.Code, "
                                   "m.[Note], m.HouseId, d.WareId, d.Qty, d.Price, d.dlNote from (%1 m inner join %2 d "
                                   "on m.Id=d.MastId) left join %3 t on t.Id=m.TypeId where %4 order by d.dlId")
                        .arg(s.Trade, s.TradeLines, s.TradeType, where),
                    s.TradeBillType, 0, 0, types, brief, houses, &wares);
        // Money paid on the spot goes against the document with the opposite sign and order 1, so
        // on the same day and time it follows the document's own lines.
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, m.TypeId, -1*t.Sign*m.RecpFund, m.Id, m.BillTime, m.Code, "
                                   "m.[Note], m.HouseId, null, null, null, null ") +
                        typed + QStringLiteral(" and m.RecpFund>0"),
                    s.TradeBillType, 1, 1, types,
                    [](TLedgerLine& l, const QString& name) {
                        l.Brief = QStringLiteral("现结");
                        l.dlNote = name;
                    },
                    houses, &wares);
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, m.ItemId, m.Sign*m.Fund, m.Id, m.BillTime, m.Code, m.[Note], null, "
                                   "null, null, null, null from %1 m where %2")
                        .arg(s.Should, where),
                    s.ShouldBillType, 0, 2, items,
                    [&s](TLedgerLine& l, const QString& name) {
                        l.Brief = s.ShouldBrief;
                        l.dlNote = name;
                    },
                    houses, &wares);
    } else {
        // By document, the amount is the type's sign times the header's ShldFund, one entry per
        // document.
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, m.TypeId, t.Sign*m.ShldFund, m.Id, m.BillTime, m.Code, m.[Note], "
                                   "m.HouseId ") +
                        typed,
                    s.TradeBillType, 0, 0, types, brief, houses);
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, m.TypeId, -1*t.Sign*m.RecpFund, m.Id, m.BillTime, m.Code, "
                                   "m.[Note], m.HouseId ") +
                        typed + QStringLiteral(" and m.RecpFund>0"),
                    s.TradeBillType, 1, 1, types,
                    [](TLedgerLine& l, const QString& name) { l.Brief = name + QStringLiteral("现结"); }, houses);
        // The brief is the item's name after the side's word.
        ReadEntries(entries,
                    QStringLiteral("select m.BizDate, m.ItemId, m.Sign*m.Fund, m.Id, m.BillTime, m.Code, m.[Note], null "
                                   "from %1 m where %2")
                        .arg(s.Should, where),
                    s.ShouldBillType, 0, 2, items, [&s](TLedgerLine& l, const QString& name) { l.Brief = s.ShouldBrief + name; },
                    houses);
    }
    const QString noGoods = byGoods ? QStringLiteral(", null, null, null, null") : QString();
    // A settlement moves the balance by its settled, other and advance money together, against its
    // own Sign. It has no name key, so an empty hash is passed.
    ReadEntries(entries,
                QStringLiteral("select m.BizDate, null, -1*m.Sign*(m.%1+m.OtherFund+m.Prefund), m.Id, m.BillTime, "
                               "m.Code, m.[Note], null%2 from %3 m where %4")
                    .arg(s.Settled, noGoods, s.Settle, where),
                s.SettleBillType, 1, 3, none, [&s](TLedgerLine& l, const QString&) { l.Brief = s.SettleBrief; }, houses);
    // A discount is a second entry of the same settlement, added only when above 0. Source 4 puts
    // it after the settlement's own entry when their other keys tie.
    ReadEntries(entries,
                QStringLiteral("select m.BizDate, null, -1*m.Sign*m.DisFund, m.Id, m.BillTime, m.Code, m.[Note], "
                               "null%1 from %2 m where m.DisFund>0 and %3")
                    .arg(noGoods, s.Settle, where),
                s.SettleBillType, 1, 4, none, [](TLedgerLine& l, const QString&) { l.Brief = QStringLiteral("折扣 "); },
                houses);

    // Sorted by small keys, not by the lines themselves: the busiest partner has tens of
    // thousands of them.
    struct TOrder {
        qint64 day, time;
        int order, source, billId;
        qsizetype entry;
    };
    std::vector<TOrder> sorted;
    sorted.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        // The Julian day number orders days as integers; the last member points back into entries.
        sorted.push_back({e.line.BizDate.toJulianDay(), e.billTime, e.order, e.source, e.line.BillId, i});
    }
    // Entries that tie on all five keys keep their read order, which is what keeps goods lines in
    // dlId order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TOrder& a, const TOrder& b) {
        return std::tie(a.day, a.time, a.order, a.source, a.billId) < std::tie(b.day, b.time, b.order, b.source, b.billId);
    });

    // The opening balance of this partner alone.
    TBalanceCalc opening(m_side);
    // The balance up to the day before the range; with the walk below it gives the balance at each
    // line.
    opening.Calc(first.addDays(-1), partnerId);
    QList<TLedgerLine> lines;
    lines.reserve(entries.size() + 1);
    TLedgerLine open;
    open.BizDate = first.addDays(-1);
    open.Brief = QStringLiteral("结存");
    open.BalanceFund = opening.Fetch(partnerId).Balance;
    lines << open;
    double balance = open.BalanceFund;
    for (const TOrder& o : sorted) {
        TEntry& e = entries[o.entry];
        // Zero falls to OutFund: a zero amount shows as an outgoing 0 and leaves the balance as it
        // was.
        if (e.amount > 0) {
            e.line.InFund = e.amount;
            balance += e.amount;
        } else {
            e.line.OutFund = std::abs(e.amount);
            balance -= std::abs(e.amount);
        }
        // Rounded at each step so the error cannot build up over many lines; for example, 0.1 then
        // 0.2 added to 0 gives exactly 0.3.
        balance = RoundFloat(balance, 2);
        e.line.BalanceFund = balance;
        lines << std::move(e.line);
    }
    LostTime = timer.elapsed();
    return lines;
}
