#include "ui/trade/TCrossTabChart.h"

#include "trade/TCrossTab.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>

TCrossTabChart::TCrossTabChart(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    setMinimumWidth(280);
}

void TCrossTabChart::Show(const TCrossTab& tab, const TField* name, TKind kind, int top) {
    m_categories.clear();
    m_values.clear();
    const TDataSet* data = tab.DataSet();
    QString title;
    if (kind == TKind::Periods) {
        for (const TField* f : tab.MonthFlds + tab.QuarterFlds + tab.WeekdayFlds) {
            if (!f->Visible) continue;
            double sum = 0;
            for (int r = 0; r < data->RecordCount(); ++r) sum += data->CellValue(r, f->Index()).toDouble();
            m_categories << f->DisplayLabel.section(u'|', 0, 0);
            m_values << sum;
        }
        title = QStringLiteral("各期合计");
    } else {
        QList<std::pair<double, QString>> rows;
        for (int r = 0; r < data->RecordCount(); ++r) {
            const QVariant total = data->CellValue(r, tab.TotalFld->Index());
            if (!total.isNull()) rows.append({total.toDouble(), data->CellValue(r, name->Index()).toString()});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [value, label] : rows.mid(0, top)) {
            // A category axis merges equal labels: goods of one name are told apart.
            QString shown = label;
            for (int n = 2; m_categories.contains(shown); ++n) shown = QStringLiteral("%1 (%2)").arg(label).arg(n);
            m_categories << shown;
            m_values << value;
        }
        title = QStringLiteral("合计前%1名").arg(top);
    }

    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(title);
    // Bars lie across, labels on the left: an axis under standing bars cuts each label to its
    // bar's width, and twelve months beside a grid leave under 30 pixels each, too few for
    // "十一月份" even turned on end. The axis draws its first category at the bottom: the bars
    // go in from the last so that the first stands at the top.
    auto* set = new QBarSet(title);
    QStringList labels;
    for (qsizetype i = m_values.size() - 1; i >= 0; --i) {
        *set << m_values[i];
        labels << m_categories[i];
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    c->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    c->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
}

QImage TCrossTabChart::Picture() const {
    // Drawn at a size of its own, so that a chart not on screen makes a picture too.
    QImage image(std::max(width(), 800), std::max(height(), 500), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QChart* c = chart();
    const QSizeF shown = c->size();
    c->resize(image.size());
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene()->render(&painter, QRectF(image.rect()), c->sceneBoundingRect());
    }
    c->resize(shown);
    return image;
}

bool TCrossTabChart::SavePicture(const QString& fileName) const { return Picture().save(fileName); }

void TCrossTabChart::Print(QPrinter& printer) const {
    QPainter painter(&printer);
    const QImage image = Picture();
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
}
