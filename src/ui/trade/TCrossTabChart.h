#pragma once
// The chart beside a cross-tab: its figures as bars by period (the sum of every row for each
// month, quarter or weekday shown) or its first rows by total (the largest N). A chart is
// drawn again from the rows whenever asked; it prints and saves as a picture.

#include <QChartView>

class QPrinter;
class TCrossTab;
class TField;

class TCrossTabChart : public QChartView {
    Q_OBJECT
public:
    enum class TKind { Periods, Top };
    explicit TCrossTabChart(QWidget* parent = nullptr);

    // Draws the cross-tab's figures; `name` is the column naming a row (for the top chart).
    void Show(const TCrossTab& tab, const TField* name, TKind kind, int top = 10);
    // The bars drawn, by category, for tests and the picture.
    QStringList Categories() const { return m_categories; }
    QList<double> Values() const { return m_values; }

    // The chart as a picture of its current size (at least 800 x 500).
    QImage Picture() const;
    bool SavePicture(const QString& fileName) const;
    void Print(QPrinter& printer) const;

private:
    QStringList m_categories;
    QList<double> m_values;
};
