#include "TCostCalc.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MoneyDecimals = 2;

// year x 100 + month; carry rows (no date) count as December 1899, before every real month.
int PeriodKey(const QDate& date) { return date.isValid() ? date.year() * 100 + date.month() : 189912; }

} // namespace

TCostCalc::TCostCalc() : QtyDecimals(DisplaySettings.QtyDecimals), PriceDecimals(DisplaySettings.PriceDecimals) {}

void TCostCalc::LoadHouse(int houseId, const QDate& endDate) { Load(TMovementQuery::OfHouse(houseId, endDate)); }

void TCostCalc::LoadWares(int houseId, const QList<int>& wareIds) { Load(TMovementQuery::OfWares(houseId, wareIds)); }

void TCostCalc::Load(TMovementQuery query, const std::function<void()>& meanwhile) {
    // The engine orders each goods item's lines itself.
    query.Descriptive = KeepTexts;
    query.Ordered = false;
    m_lines.Load(query, ReadSalesBeside, meanwhile);
}

void TCostCalc::Calculate(int houseId, int wareId, int costMethod) { Calculate(houseId, wareId, costMethod, {}); }

void TCostCalc::Calculate(int houseId, int wareId, int costMethod, const QDate& upTo) {
    m_layers.clear();
    m_qty = m_unitCost = m_fund = 0;
    m_calculated = {};
    std::span<RWareInout> lines = m_lines.Lines(houseId, wareId);
    if (lines.empty()) return;
    // Lines are in date order with the carry rows (no date) first.
    if (upTo.isValid()) {
        const auto end = std::partition_point(lines.begin(), lines.end(), [&](const RWareInout& l) {
            return !l.BizDate.isValid() || l.BizDate <= upTo;
        });
        lines = lines.first(size_t(end - lines.begin()));
    }
    m_calculated = lines;
    switch (costMethod) {
    case CostMethod::MonthlyAverage:
        MonthlyAverage(lines);
        break;
    case CostMethod::MovingAverage:
        MovingAverage(lines);
        break;
    case CostMethod::FirstInFirstOut:
    case CostMethod::LastInFirstOut:
        Layered(lines, costMethod == CostMethod::FirstInFirstOut);
        break;
    default:
        m_calculated = {};
        break;
    }
}

void TCostCalc::CostOut(RWareInout& line) {
    if (OnCostOut) OnCostOut(line);
    if (OnCostUpdate && CostChanged(line)) OnCostUpdate(line.dlId, line.Cost);
}

// Weighted average per calendar month: every line of a month is costed at the month's average
// of the opening stock and the month's receipts.
void TCostCalc::MonthlyAverage(std::span<RWareInout> lines) {
    double s = 0, a = 0, inQty = 0, inFund = 0;
    size_t first = 0;
    int period = lines.empty() ? 0 : PeriodKey(lines.front().BizDate);
    auto close = [&](size_t end) {
        a = s + inQty > 0 ? (RoundTo(s * a, MoneyDecimals) + inFund) / (s + inQty) : 0;
        a = RoundTo(a, PriceDecimals);
        double b = s;
        for (size_t i = first; i < end; ++i) {
            RWareInout& line = lines[i];
            b = RoundTo(b + line.Qty, QtyDecimals);
            line.Cost = RoundTo(std::fabs(line.Qty) * a, MoneyDecimals);
            line.BalanceQty = b;
            line.UnitCost = a;
            line.BalanceFund = RoundTo(b * a, MoneyDecimals);
            CostOut(line);
        }
        s = b;
        inQty = inFund = 0;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int key = PeriodKey(lines[i].BizDate);
        if (key > period) {
            close(i);
            period = key;
            first = i;
        }
        if (lines[i].Qty > 0) {
            inQty += lines[i].Qty;
            inFund += lines[i].Fund;
        }
    }
    if (!lines.empty()) close(lines.size());
    m_layers.push_back(TLayer{s, a, 0, 0});
    m_qty = s;
    m_unitCost = a;
    m_fund = RoundTo(s * a, 2);
}

// Moving weighted average: each receipt blends into the unit cost; sale returns come back at the
// current unit cost and leave it as it is.
void TCostCalc::MovingAverage(std::span<RWareInout> lines) {
    double a = 0, b = 0, amount = 0;
    for (RWareInout& line : lines) {
        if (line.Qty > 0 && !line.IsSale)
            a = b + line.Qty > 0 ? RoundFloat((RoundTo(b * a, 2) + line.Fund) / (b + line.Qty), PriceDecimals) : 0;
        b = RoundFloat(b + line.Qty, QtyDecimals);
        line.Cost = RoundFloat(std::fabs(line.Qty) * a, MoneyDecimals);
        line.BalanceQty = b;
        line.UnitCost = a;
        line.BalanceFund = amount = RoundFloat(b * a, MoneyDecimals);
        CostOut(line);
    }
    m_layers.push_back(TLayer{b, a, 0, 0});
    m_qty = b;
    m_unitCost = a;
    m_fund = amount;
}

// Takes the quantity from the layers (oldest first or newest first) and adds what it cost, in
// ten-thousandths, to the accumulator; returns the part no layer covered.
double TCostCalc::Consume(double x, bool firstInFirstOut, qint64& k) {
    while (x > 0 && !m_layers.empty()) {
        TLayer& layer = firstInFirstOut ? m_layers.front() : m_layers.back();
        x -= layer.StockQty;
        const bool usedUp = firstInFirstOut ? x >= 0 : x > 0;
        if (OnConsume) OnConsume(layer, usedUp ? layer.StockQty : layer.StockQty - std::fabs(x));
        if (usedUp) {
            k += qint64(std::nearbyint(layer.StockQty * layer.InPrice * 10000));
            if (firstInFirstOut)
                m_layers.pop_front();
            else
                m_layers.pop_back();
        } else {
            k += qint64(std::nearbyint((layer.StockQty - std::fabs(x)) * layer.InPrice * 10000));
            layer.StockQty = std::fabs(x);
            layer.CostFund = layer.StockQty * layer.InPrice;
            if (layer.StockQty == 0) {
                if (firstInFirstOut)
                    m_layers.pop_front();
                else
                    m_layers.pop_back();
            }
            return 0;
        }
    }
    return std::max(x, 0.0);
}

// First in first out and last in first out over explicit layers. Issues with no stock behind
// them are remembered as a shortfall that the next receipts cover.
void TCostCalc::Layered(std::span<RWareInout> lines, bool firstInFirstOut) {
    double shortfall = 0;
    // Sums over the layers in their order. Appending a layer extends the sums exactly as a new
    // pass would; anything else makes the next call add them up again.
    double sumFund = 0, sumQty = 0;
    size_t summed = 0;
    bool dirty = false;
    auto totals = [&](double& amount, double& quantity, double& average) {
        if (dirty || summed > m_layers.size()) {
            sumFund = sumQty = 0;
            summed = 0;
            dirty = false;
        }
        for (; summed < m_layers.size(); ++summed) {
            sumFund += m_layers[summed].CostFund;
            sumQty += m_layers[summed].StockQty;
        }
        amount = sumFund;
        quantity = sumQty;
        average = quantity > 0 ? RoundFloat(amount / quantity, PriceDecimals) : 0;
    };
    double F = 0, Q = 0, A = 0;
    for (RWareInout& line : lines) {
        if (line.Qty > 0) {
            double price = line.Price;
            if (line.IsSale) { // a sale return comes back at the current average
                totals(F, Q, A);
                price = A;
                line.Cost = line.Qty * A;
            }
            m_layers.push_back(TLayer{line.Qty, price, RoundFloat(line.Qty * price, MoneyDecimals), line.HouseId, &line});
            if (shortfall > 0) {
                qint64 k = 0;
                shortfall = Consume(shortfall, firstInFirstOut, k);
                dirty = true;
            }
        } else {
            totals(F, Q, A);
            qint64 k = 0;
            const double uncovered = Consume(std::fabs(line.Qty), firstInFirstOut, k);
            dirty = true;
            shortfall += uncovered;
            if (line.IsSale) line.Cost = uncovered > 0 ? std::fabs(line.Qty) * A : double(k) / 10000;
        }
        totals(F, Q, A);
        line.BalanceQty = Q - shortfall;
        line.UnitCost = A;
        line.BalanceFund = F;
        CostOut(line);
    }
    if (!lines.empty()) {
        m_qty = lines.back().BalanceQty;
        m_unitCost = lines.back().UnitCost;
        m_fund = lines.back().BalanceFund;
    }
}
