#include "ui/finance/BarChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// 1, 2 or 5 times a power of ten, at least the span.
double RoundStep(double span) {
    if (span <= 0) return 1;
    const double power = std::pow(10, std::floor(std::log10(span)));
    for (double m : {1, 2, 5})
        if (span <= m * power) return m * power;
    return 10 * power;
}
} // namespace

void DrawHorizontalBars(QChartView* view, const QString& title, const QStringList& labels, const QList<double>& values) {
    // A new chart each time: axes replaced in a chart already laid out can keep their old labels.
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(title);
    // The axis draws its first category at the bottom: the bars go in from the last.
    auto* bars = new QBarSet(title);
    QStringList reversed;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        *bars << values[i];
        reversed << labels[i];
    }
    auto* series = new QHorizontalBarSeries;
    series->append(bars);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(reversed);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(amounts, Qt::AlignBottom);
    series->attachAxis(amounts);
    // Two or three round labels, 0 among them: a chart beside a grid has no room for five
    // amounts of six digits.
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    const double from = values.isEmpty() ? 0 : std::min(0.0, *low), to = values.isEmpty() ? 0 : std::max(0.0, *high);
    double step = RoundStep((to - from) / 2);
    while (std::ceil(to / step) - std::floor(from / step) > 2) step = RoundStep(step * 1.5);
    const double first = std::floor(from / step) * step, last = std::max(first + step, std::ceil(to / step) * step);
    amounts->setRange(first, last);
    amounts->setTickCount(int(std::lround((last - first) / step)) + 1);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}
