#pragma once
// The chart beside the profit summary: the operating profit of each month of the period, as
// horizontal bars, the first month on top (a loss reaches to the left).

#include <QChartView>

#include "finance/TProfitByMonth.h"

class TProfitChart : public QChartView {
    Q_OBJECT
public:
    explicit TProfitChart(QWidget* parent = nullptr);
    void Show(const QList<RMonthProfit>& months);
    // The bars drawn, first month first, for tests.
    QStringList Categories() const { return m_categories; }
    QList<double> Values() const { return m_values; }

private:
    QStringList m_categories;
    QList<double> m_values;
};
