/*
 * Turns a list of monthly profits into parallel month and value lists and draws them as horizontal
 * bars. It keeps both lists so they can be read back after drawing.
 */
#include "ui/finance/TProfitChart.h"

#include "ui/finance/BarChart.h"

TProfitChart::TProfitChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("ProfitChart1"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumWidth(280);
}

void TProfitChart::Show(const QList<RMonthProfit>& months) {
    m_categories.clear();
    m_values.clear();
    for (const RMonthProfit& month : months) {
        m_categories << month.Month.toString(QStringLiteral("yyyy-MM"));
        m_values << month.Profit;
    }
    DrawHorizontalBars(this, QStringLiteral("各月利润"), m_categories, m_values);
}
