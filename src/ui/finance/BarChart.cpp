#include "ui/finance/BarChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QValueAxis>

void DrawHorizontalBars(QChart* chart, const QString& title, const QStringList& labels, const QList<double>& values) {
    chart->removeAllSeries();
    const QList<QAbstractAxis*> axes = chart->axes();
    for (QAbstractAxis* axis : axes) {
        chart->removeAxis(axis);
        delete axis;
    }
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
    // Few labels: a chart beside a grid has no room for five amounts of six digits.
    amounts->setTickCount(3);
    chart->addAxis(amounts, Qt::AlignBottom);
    series->attachAxis(amounts);
}
