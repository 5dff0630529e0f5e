/*
 * Provides a chart view of the largest positive balances in a data set. Each Show ranks the rows,
 * keeps the labels and values it draws for reading back, and lets DrawHorizontalBars replace the
 * view's chart.
 */
#include "ui/finance/TBalanceChart.h"

#include "core/TDataSet.h"
#include "ui/finance/BarChart.h"

#include <algorithm>

TBalanceChart::TBalanceChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("BalanceChart1"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumWidth(300);
}

void TBalanceChart::Show(const TDataSet& rows, const TField* name, const TField* balance, int top) {
    QList<std::pair<double, QString>> ranked;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const double value = rows.CellValue(r, balance->Index()).toDouble();
        if (value > 0) ranked.append({value, rows.CellValue(r, name->Index()).toString()});
    }
    // The stable sort keeps set order among equal balances. For balances 5, -2, 5 and 3 with top
    // 2, the two 5s are drawn in set order; fewer positive rows give fewer bars.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ranked = ranked.mid(0, top);
    m_categories.clear();
    m_values.clear();
    for (const auto& [value, label] : ranked) {
        m_categories << label;
        m_values << value;
    }

    DrawHorizontalBars(this, QStringLiteral("期末余额前%1名").arg(top), m_categories, m_values);
}
