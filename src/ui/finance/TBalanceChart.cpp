#include "ui/finance/TBalanceChart.h"

#include "core/TDataSet.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QValueAxis>
#include <algorithm>

TBalanceChart::TBalanceChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("BalanceChart1"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    setMinimumWidth(300);
}

void TBalanceChart::Show(const TDataSet& rows, const TField* name, const TField* balance, int top) {
    QList<std::pair<double, QString>> ranked;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const double value = rows.CellValue(r, balance->Index()).toDouble();
        if (value > 0) ranked.append({value, rows.CellValue(r, name->Index()).toString()});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ranked = ranked.mid(0, top);
    m_categories.clear();
    m_values.clear();
    for (const auto& [value, label] : ranked) {
        m_categories << label;
        m_values << value;
    }

    QChart* c = chart();
    c->removeAllSeries();
    const QList<QAbstractAxis*> axes = c->axes();
    for (QAbstractAxis* axis : axes) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(QStringLiteral("期末余额前%1名").arg(top));
    // A horizontal chart draws its first category at the bottom: the largest goes last.
    auto* bars = new QBarSet(c->title());
    QStringList labels;
    for (qsizetype i = m_values.size() - 1; i >= 0; --i) {
        *bars << m_values[i];
        labels << m_categories[i];
    }
    auto* series = new QHorizontalBarSeries;
    series->append(bars);
    c->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(labels);
    c->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(amounts, Qt::AlignBottom);
    series->attachAxis(amounts);
}
