#include "TStockIoPeriod.h"

#include "core/Format.h"
#include "core/TDatabase.h"

#include <QSqlQuery>

namespace {

quint64 SumKey(int wareId, int ioType) { return (quint64(quint32(wareId)) << 8) | quint32(ioType); }

QDate DateOf(const TField* field) { return field->IsNull() ? QDate() : field->AsDate(); }

} // namespace

QVariant EmptyWhenZero(double value) { return value == 0 ? QVariant() : QVariant(value); }

TStockIoPeriod::TStockIoPeriod(const TWareIosumWhere& where)
    : m_where(where), m_houseId(where.HouseIdFld->AsInteger()), m_begin(DateOf(where.BeginDateFld)),
      m_end(DateOf(where.EndDateFld)) {
    if (m_houseId > 0) {
        // The stock list of a day starts from the last carry-forward before it; when the same
        // one serves the day before the period and its last day, one read gives both.
        TMovementQuery closing = TMovementQuery::OfHouse(m_houseId, m_end);
        if (!m_end.isValid()) closing.StartFrom = TMovementQuery::Carry::Latest;
        m_closing = std::make_unique<TCostCalc>();
        m_closing->ReadSalesBeside = true;
        if (m_begin.isValid()) {
            const TMovementQuery opening = TMovementQuery::OfHouse(m_houseId, m_begin.addDays(-1));
            if (opening.CarryId() != closing.CarryId()) {
                m_opening = std::make_unique<TCostCalc>();
                m_opening->ReadSalesBeside = true;
                m_opening->Load(opening);
            }
        }
        m_closing->Load(closing);
        // Started before the period, the closing read holds every line of it.
        if (m_begin.isValid() && (closing.CarryId() == 0 || closing.CarryDate() < m_begin)) {
            SumLines(m_closing->InoutLines());
            return;
        }
    }
    LoadSums();
}

TStockIoPeriod::~TStockIoPeriod() = default;

TStockIoPeriod::TFigures TStockIoPeriod::Balance(TCostCalc& calc, int wareId, int costMethod, const QDate& upTo) {
    calc.Calculate(m_houseId, wareId, costMethod, upTo);
    return {calc.BalanceQty(), RoundFloat(calc.BalanceFund(), 2)};
}

void TStockIoPeriod::Balances(int wareId, int costMethod, TFigures& opening, TFigures& closing) {
    opening = closing = {};
    if (!m_closing) return;
    closing = Balance(*m_closing, wareId, costMethod, m_end);
    if (!m_begin.isValid()) return;
    const QDate before = m_begin.addDays(-1);
    // The closing replay passed the day before the period with the figures a replay up to that
    // day ends with: a line's figures never depend on later lines, except under the monthly
    // average within the line's month.
    if (!m_opening && (costMethod != CostMethod::MonthlyAverage || m_begin.day() == 1)) {
        for (const RWareInout& line : m_closing->CalculatedLines()) {
            if (line.BizDate.isValid() && line.BizDate > before) break;
            opening = {line.BalanceQty, RoundFloat(line.BalanceFund, 2)};
        }
        return;
    }
    opening = Balance(m_opening ? *m_opening : *m_closing, wareId, costMethod, before);
}

TStockIoPeriod::TFigures TStockIoPeriod::Sum(int wareId, int ioType) const {
    return m_sums.value(SumKey(wareId, ioType));
}

std::vector<RStockGoods> TStockIoPeriod::Goods() const {
    return ReadStockGoods({.LookId = m_where.WareLookIdFld->AsString(),
                           .CataCode = m_where.WareClassIdFld->AsString(),
                           .Code = m_where.WareCodeFld->AsString(),
                           .Name = m_where.WareNameFld->AsString(),
                           .PartNo = m_where.WarePartNoFld->AsString()});
}

// The same sums as LoadSums, signed the same way; rounded so that the order of adding leaves no
// noise the SQL sums would not have shown.
void TStockIoPeriod::SumLines(const TWareInoutLines& lines) {
    auto add = [&](int wareId, int ioType, double qty, double fund) {
        TFigures& f = m_sums[SumKey(wareId, ioType)];
        f.Qty += qty;
        f.Fund += fund;
    };
    lines.ForEachLine([&](const RWareInout& l) {
        if (!l.BizDate.isValid() || l.BizDate < m_begin || (m_end.isValid() && l.BizDate > m_end)) return;
        switch (l.BillType) {
        case BillType::Buy: // Qty is Sign x the line's quantity
            add(l.WareId, IoType::Buy, l.Qty, l.Sign * l.Fund);
            break;
        case BillType::Sale: // Qty is -Sign x the line's quantity
            add(l.WareId, IoType::Sale, -l.Qty, l.Sign * l.Fund);
            break;
        case BillType::Move: // Qty is the line's quantity, out negated; issues are ordered 1
            if (l.Ord == 0)
                add(l.WareId, IoType::MoveIn, l.Qty, l.Fund);
            else
                add(l.WareId, IoType::MoveOut, -l.Qty, l.Fund);
            break;
        case BillType::Regulate:
            if (l.Qty > 0)
                add(l.WareId, IoType::RegulateIn, l.Qty, l.Fund);
            else
                add(l.WareId, IoType::RegulateOut, -l.Qty, -l.Fund);
            break;
        }
    });
    for (TFigures& f : m_sums) {
        f.Qty = RoundFloat(f.Qty, 6);
        f.Fund = RoundFloat(f.Fund, 2);
    }
}

void TStockIoPeriod::LoadSums() {
    QString dates;
    if (m_begin.isValid()) dates += QStringLiteral(" and m.BizDate>=") + Database.DateToSql(m_begin);
    if (m_end.isValid()) dates += QStringLiteral(" and m.BizDate<=") + Database.DateToSql(m_end);
    auto member = [&](const QString& qty, const QString& fund, const QString& from, const QString& houseColumn,
                      const QString& condition, int ioType) {
        QString s = QStringLiteral("select d.WareId, sum(%1), sum(%2), %3 from %4 where d.MastId=m.Id")
                        .arg(qty, fund, QString::number(ioType), from) +
                    condition + dates;
        if (m_houseId > 0) s += QStringLiteral(" and m.%1=%2").arg(houseColumn).arg(m_houseId);
        return s + QStringLiteral(" group by d.WareId");
    };
    const QString buy = QStringLiteral("buy m, buydl d, buytype t"), sale = QStringLiteral("sale m, saledl d, saletype t");
    const QString move = QStringLiteral("move m, movedl d"), count = QStringLiteral("regulate m, regulatedl d");
    const QString typed = QStringLiteral(" and m.TypeId=t.Id");
    const QStringList members{
        member("t.Sign*d.Qty", "t.Sign*d.Fund", buy, "HouseId", typed, IoType::Buy),
        member("t.Sign*d.Qty", "t.Sign*d.Fund", sale, "HouseId", typed, IoType::Sale),
        member("d.Qty", "d.Fund", move, "InId", {}, IoType::MoveIn),
        member("d.Qty", "d.Fund", move, "OutId", {}, IoType::MoveOut),
        member("d.Qty", "d.Fund", count, "HouseId", QStringLiteral(" and d.Qty>0"), IoType::RegulateIn),
        member("-d.Qty", "-d.Fund", count, "HouseId", QStringLiteral(" and d.Qty<=0"), IoType::RegulateOut),
    };
    for (QSqlQuery q = Database.OpenQuery(members.join(QStringLiteral(" union all "))); q.next();) {
        TFigures& f = m_sums[SumKey(q.value(0).toInt(), q.value(3).toInt())];
        f.Qty += q.value(1).toDouble();
        f.Fund += q.value(2).toDouble();
    }
}
