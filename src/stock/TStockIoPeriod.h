#pragma once
// What the two movement summaries share for one warehouse and period: the opening and closing
// balance of each goods item from the costing engine (the figures of the stock list on the day
// before the period and on its last day), and the period's receipts and issues by kind per goods
// item: summed from the lines the engine read when they cover the period, else in SQL.

#include "TCostCalc.h"
#include "TStockGoods.h"
#include "TWareIosumWhere.h"

#include <QHash>
#include <array>
#include <memory>


// The kinds of movement of a period.
namespace IoType {
constexpr int Buy = 1;        // purchases less purchase returns
constexpr int Sale = 3;       // sales less sale returns, at the sale amount
constexpr int MoveIn = 7;     // transfers in
constexpr int MoveOut = 8;    // transfers out
constexpr int RegulateIn = 9; // stock-count gains
constexpr int RegulateOut = 10; // stock-count losses, positive
} // namespace IoType

class TStockIoPeriod {
public:
    struct TFigures {
        double Qty = 0;
        double Fund = 0;
    };

    // Reads the movements and the period's sums. A warehouse of 0 or less has no balances; its
    // sums are those of every warehouse.
    explicit TStockIoPeriod(const TWareIosumWhere& where);
    ~TStockIoPeriod();

    // The opening and closing balance of a goods item under its cost method; amounts to two
    // decimals.
    void Balances(int wareId, int costMethod, TFigures& opening, TFigures& closing);
    // The period's movements of one kind (IoType), signed as the kind says.
    TFigures Sum(int wareId, int ioType) const;
    // The goods left by the condition's goods filters.
    std::vector<RStockGoods> Goods() const;

private:
    TFigures Balance(TCostCalc& calc, int wareId, int costMethod, const QDate& upTo);
    void LoadSums();
    void SumLines(const TWareInoutLines& lines);

    const TWareIosumWhere& m_where;
    int m_houseId = 0;
    QDate m_begin, m_end;
    std::unique_ptr<TCostCalc> m_opening, m_closing; // one calculator when both start alike
    QHash<quint64, TFigures> m_sums;                 // (WareId, IoType)
};

// Zero as an empty cell, so the grid shows a blank.
QVariant EmptyWhenZero(double value);
