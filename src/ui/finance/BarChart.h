#pragma once
// Horizontal bars with their labels on the left, the first value on top: labels under standing
// bars would be cut to the bars' width in a chart beside a grid.

#include <QChartView>

// Gives the view a new chart of the bars.
void DrawHorizontalBars(QChartView* view, const QString& title, const QStringList& labels, const QList<double>& values);
