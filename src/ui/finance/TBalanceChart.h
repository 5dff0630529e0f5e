#pragma once
// The chart beside the receivables (payables) summary: the partners with the largest balances
// at the end of the period, as horizontal bars, largest on top.

#include <QChartView>

class TDataSet;
class TField;

class TBalanceChart : public QChartView {
    Q_OBJECT
public:
    explicit TBalanceChart(QWidget* parent = nullptr);
    // Draws the `top` rows of the set with the largest positive balance; `name` labels a bar.
    void Show(const TDataSet& rows, const TField* name, const TField* balance, int top = 10);
    // The bars drawn, largest first, for tests.
    QStringList Categories() const { return m_categories; }
    QList<double> Values() const { return m_values; }

private:
    QStringList m_categories;
    QList<double> m_values;
};
