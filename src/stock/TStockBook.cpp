/*
 * Builds the ledger rows of one goods item in one warehouse. Calculate empties the set and replays
 * the item's movements through TCostCalc, from a carry-forward before the begin date to the end of
 * the end date's month. It then copies the replayed lines of the period as rows, after an opening
 * row taken from the last line before the period. The constructor defines the columns in exactly
 * the order in which Calculate appends values, so the two must change together. m_lostTime is set
 * on both exits.
 */
#include "TStockBook.h"

#include "TCostCalc.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"
#include "data/TWareSet.h"

#include <QElapsedTimer>
#include <cmath>

TStockBook::TStockBook() {
    auto figure = [this](const char* name, const char* label) {
        return AddFieldDef<TFloatField>(QString::fromLatin1(name), QString::fromUtf8(label), TFieldType::Float);
    };
    BizDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"), TFieldType::DateTime);
    BriefFld = AddFieldDef<TWideStringField>(QStringLiteral("Brief"), QStringLiteral("摘要"), TFieldType::WideString,
                                             true, 50);
    InQtyFld = figure("InQty", "收入|数量");
    InPriceFld = figure("InPrice", "收入|单价");
    InFundFld = figure("InFund", "收入|金额");
    CostPriceFld = figure("CostPrice", "成本价");
    CostFundFld = figure("CostFund", "成本额");
    OutQtyFld = figure("OutQty", "发出|数量");
    OutPriceFld = figure("OutPrice", "发出|单价");
    OutFundFld = figure("OutFund", "发出|金额");
    StockQtyFld = figure("StockQty", "结存|数量");
    StockPriceFld = figure("StockPrice", "结存|单价");
    StockFundFld = figure("StockFund", "结存|金额");
    BillCodeFld = AddFieldDef<TWideStringField>(QStringLiteral("BillCode"), QStringLiteral("编号"),
                                                TFieldType::WideString, true, 30);
    BillIdFld = AddFieldDef<TIntegerField>(QStringLiteral("BillId"), QStringLiteral("单号"), TFieldType::Integer, false);
    TypeIdFld = AddFieldDef<TIntegerField>(QStringLiteral("TypeId"), QStringLiteral("类型"), TFieldType::Integer, false);
    // The sale line a cost explanation starts from.
    dlIdFld = AddFieldDef<TIntegerField>(QStringLiteral("dlId"), QStringLiteral("DetailId"), TFieldType::Integer, false);
    CreateDataSet();
}

void TStockBook::Calculate(int houseId, int wareId, const QDate& endDate, const QDate& beginDate) {
    QElapsedTimer timer;
    timer.start();
    m_dataSet->EmptyDataSet();
    const std::optional<RWare> ware = WareById(wareId);
    // An unknown item leaves the ledger empty but still records the time taken.
    if (!ware) {
        m_lostTime = timer.elapsed() / 1000.0;
        return;
    }
    TMovementQuery query = TMovementQuery::OfWares(houseId, {wareId});
    // With no begin date the replay starts from the very first movement, with no carry-forward.
    if (beginDate.isValid()) {
        query.StartFrom = TMovementQuery::Carry::Before;
        query.CarryBefore = beginDate;
    } else {
        query.StartFrom = TMovementQuery::Carry::None;
    }
    // A month's average takes in the whole month: read to its end so the costs are the stored ones.
    if (endDate.isValid()) query.EndDate = QDate(endDate.year(), endDate.month(), 1).addMonths(1).addDays(-1);
    TCostCalc calc;
    calc.KeepTexts = true;
    calc.Load(query);
    calc.Calculate(houseId, wareId, ware->CostId);
    const std::span<const RWareInout> lines = calc.CalculatedLines();

    // The lines of the period, after the last one before it (carry rows count as before).
    auto before = [&](const RWareInout& l) { return !l.BizDate.isValid() || (beginDate.isValid() && l.BizDate < beginDate); };
    // The two scans stop at the first line out of range, so they rely on the calculated lines
    // being in date order. Lines with no date, the carry rows, always count as before the period.
    size_t first = 0;
    while (first < lines.size() && before(lines[first])) ++first;
    size_t end = first;
    while (end < lines.size() && (!endDate.isValid() || lines[end].BizDate <= endDate)) ++end;

    const int priceDecimals = DisplaySettings.PriceDecimals;
    m_dataSet->DisableControls();
    // The opening row needs a line before the period. It shows that line's balance after it, with
    // a null date and TypeId OpeningLineType. It has one value for each of the 17 fields.
    if (first > 0) {
        const RWareInout& opening = lines[first - 1];
        m_dataSet->AppendRecord({QVariant(), QStringLiteral("期初结存"), {}, {}, {}, {}, {}, {}, {}, {},
                                 opening.BalanceQty, opening.UnitCost, opening.BalanceFund, {}, {}, OpeningLineType,
                                 {}});
    }
    for (size_t i = first; i < end; ++i) {
        const RWareInout& l = lines[i];
        QVariantList row{QDateTime(l.BizDate, {}), l.Brief};
        // Both columns hold what moved, unsigned: a count's amount carries the sign of its gain
        // or loss, so a loss is an issue of a positive amount as the movement summary has it.
        const QVariantList moved{std::fabs(l.Qty), l.Price, std::fabs(l.Fund)};
        const QVariantList none{{}, {}, {}};
        // A positive quantity fills the In columns and leaves Out empty. Zero or negative fills
        // Out, so a count loss of Qty -3, Fund -30 shows an issue of 3 for 30.
        row << (l.Qty > 0 ? moved : none);
        // Only sale lines fill the cost columns. The cost price is Cost / |Qty| rounded to the
        // price decimals: a cost of 25 over Qty -4 gives 6.25. A zero quantity leaves it null.
        if (l.IsSale)
            row << (l.Qty != 0 ? QVariant(RoundFloat(l.Cost / std::fabs(l.Qty), priceDecimals)) : QVariant()) << l.Cost;
        else
            row << QVariant() << QVariant();
        row << (l.Qty > 0 ? none : moved);
        // The last column holds dlId only for sale lines; other rows leave it null.
        row << l.BalanceQty << l.UnitCost << l.BalanceFund << l.BillCode << l.BillId << l.BillType
            << (l.IsSale ? QVariant(l.dlId) : QVariant());
        m_dataSet->AppendRecord(row);
    }
    m_dataSet->EnableControls();
    // Moves back to the first row once all rows are appended.
    m_dataSet->First();
    m_lostTime = timer.elapsed() / 1000.0;
}
