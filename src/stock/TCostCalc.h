#pragma once
// The costing engine. It replays the movement lines of one goods item in one warehouse under the
// item's cost method and gives every line its cost (sale lines) and the running balance; after a
// calculation it holds the final quantity, unit cost and amount, and the stock layers left.
// Lines are loaded once per warehouse (or per few items) and then calculated item by item.

#include "TWareInoutLines.h"

#include <deque>
#include <functional>
#include <span>

// ware.CostId
namespace CostMethod {
constexpr int MonthlyAverage = 0;
constexpr int MovingAverage = 1;
constexpr int FirstInFirstOut = 2;
constexpr int LastInFirstOut = 3;
} // namespace CostMethod

using TCostOutEvent = std::function<void(const RWareInout& line)>;
// Called with a sale line whose computed cost differs from the stored one.
using TCostUpdateEvent = std::function<bool(int SaledlId, double Cost)>;

class TCostCalc {
public:
    struct TLayer {
        double StockQty = 0;
        double InPrice = 0;
        double CostFund = 0;
        int HouseId = 0;
        const RWareInout* Source = nullptr; // the line that brought it (layered methods)
    };
    // Called, under the layered methods, with each part of a layer an issue takes: the layer as
    // it was and the quantity taken.
    using TConsumeEvent = std::function<void(const TLayer& layer, double quantity)>;

    // Takes the quantity and price decimals from the loaded display settings.
    TCostCalc();
    virtual ~TCostCalc() = default;

    // The movements of a warehouse up to a date (null: the whole history, no carry-forward).
    void LoadHouse(int houseId, const QDate& endDate);
    // The movements of some goods items of a warehouse since the last carry-forward.
    void LoadWares(int houseId, const QList<int>& wareIds);
    // The movements the query selects, read without order (and without texts unless KeepTexts).
    // meanwhile: other reading on the program's connection while the sale lines are read beside
    // (see TWareInoutLines::Load).
    void Load(TMovementQuery query, const std::function<void()>& meanwhile = {});
    // Keep each line's description and document code (the ledgers show them); the recalculation
    // reads faster without.
    bool KeepTexts = false;
    // Reports read a warehouse's sale lines on a second connection beside the rest, twice as fast
    // on two cores; what writes costs reads everything in one statement, one state of the data.
    bool ReadSalesBeside = false;
    TWareInoutLines& InoutLines() { return m_lines; }

    // Replays the loaded lines of (warehouse, item) with the cost method; a method outside 0..3
    // computes nothing and leaves the results at zero.
    void Calculate(int houseId, int wareId, int costMethod);
    // The same over the loaded lines dated up to the day (carry rows included): the figures of
    // that day from a load that reaches further.
    void Calculate(int houseId, int wareId, int costMethod, const QDate& upTo);

    double BalanceQty() const { return m_qty; }
    double UnitCost() const { return m_unitCost; }
    double BalanceFund() const { return m_fund; }
    const std::deque<TLayer>& Layers() const { return m_layers; }
    // The lines of the last calculation with their computed figures.
    std::span<const RWareInout> CalculatedLines() const { return m_calculated; }

    int QtyDecimals = 0;
    int PriceDecimals = 2;
    TCostOutEvent OnCostOut;
    TCostUpdateEvent OnCostUpdate;
    TConsumeEvent OnConsume;

    // A sale line whose computed cost is not the one stored.
    static bool CostChanged(const RWareInout& line) {
        return line.IsSale && (!line.HasStoredCost || line.StoredCost != line.Cost);
    }

protected:
    // Hands on one computed line: OnCostOut, then OnCostUpdate for a sale line whose cost changed.
    virtual void CostOut(RWareInout& line);

private:
    void MonthlyAverage(std::span<RWareInout> lines);
    void MovingAverage(std::span<RWareInout> lines);
    void Layered(std::span<RWareInout> lines, bool firstInFirstOut);
    double Consume(double quantity, bool firstInFirstOut, qint64& accumulator);

    TWareInoutLines m_lines;
    std::span<RWareInout> m_calculated;
    std::deque<TLayer> m_layers;
    double m_qty = 0;
    double m_unitCost = 0;
    double m_fund = 0;
};
