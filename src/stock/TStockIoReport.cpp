/*
 * Builds and fills the grid that both movement summaries share. The constructor lays out the goods
 * columns, the opening balance, the subclass's movement pairs, the closing balance and 平衡, and
 * Calculate appends each row's values in that same column order. Calculate reads the whole period
 * once through TStockIoPeriod, then asks it for each goods item's balances. It asks the subclass,
 * through Movements, for that item's movement cells and the amount they account for.
 */
#include "TStockIoReport.h"

#include "TStockSet.h"

#include "core/Format.h"

#include <QElapsedTimer>

TStockIoReport::TStockIoReport(const QList<TColumn>& movements) {
    AddStockGoodsFields(*this, 50, 50);
    auto figure = [this](const char* name, const QString& label) {
        TField* f = AddFieldDef<TFloatField>(QString::fromLatin1(name), label, TFieldType::Float);
        if (label.endsWith(QStringLiteral("|金额"))) f->DisplayFormat = QStringLiteral(",0.00"); // amounts as money
        return f;
    };
    StockAFld = figure("StockA", QStringLiteral("期初结存|数量"));
    FundAFld = figure("FundA", QStringLiteral("期初结存|金额"));
    QStringList moved;
    for (int i = 0; i < movements.size(); ++i) {
        TField* f = figure(movements[i].Name, movements[i].Label);
        // Only the even-indexed columns, the quantity of each pair, go into the filter; for the
        // receipt/issue summary it reads InQty <> 0 or OutQty <> 0.
        if (i % 2 == 0) moved << f->FieldName + QStringLiteral(" <> 0");
    }
    m_movedFilter = moved.join(QStringLiteral(" or "));
    StockZFld = figure("StockZ", QStringLiteral("期末结存|数量"));
    FundZFld = figure("FundZ", QStringLiteral("期末结存|金额"));
    PingHengFld = figure("PingHeng", QStringLiteral("平衡"));
    WareIdFld = FieldByName(QStringLiteral("WareId"));
    WareCodeFld = FieldByName(QStringLiteral("WareCode"));
    // These lookups need every subclass to name its first two pairs InQty/InFund and
    // OutQty/OutFund.
    InQtyFld = FieldByName(QStringLiteral("InQty"));
    InFundFld = FieldByName(QStringLiteral("InFund"));
    OutQtyFld = FieldByName(QStringLiteral("OutQty"));
    OutFundFld = FieldByName(QStringLiteral("OutFund"));
    CreateDataSet();
}

void TStockIoReport::HideRowsWithoutMovement(bool hide) { m_dataSet->SetFilter(hide ? m_movedFilter : QString()); }

void TStockIoReport::Calculate() {
    QElapsedTimer timer;
    timer.start();
    m_dataSet->EmptyDataSet();
    TStockIoPeriod period(m_where);
    const std::vector<RStockGoods> goods = period.Goods();
    const int count = int(goods.size());
    int done = 0;
    m_dataSet->DisableControls();
    for (const RStockGoods& g : goods) {
        TStockIoPeriod::TFigures a, z;
        period.Balances(g.Id, g.CostId, a, z);
        // accounted starts at the opening value, and Movements adds receipts and subtracts issues;
        // opening 100, receipts 50 and issues 30 give 120, so a closing value of 125 shows 平衡 as
        // 5.
        double accounted = a.Fund;
        QVariantList row = g.Values() << EmptyWhenZero(a.Qty) << EmptyWhenZero(a.Fund);
        row << Movements(period, g.Id, accounted);
        // "平衡" to four decimals: the figures are rounded to two, their sums carry float noise.
        row << EmptyWhenZero(z.Qty) << EmptyWhenZero(z.Fund) << EmptyWhenZero(RoundFloat(z.Fund - accounted, 4));
        m_dataSet->AppendRecord(row);
        Progress(count, ++done);
    }
    m_dataSet->EnableControls();
    m_dataSet->First();
    m_lostTime = timer.elapsed() / 1000.0;
}
