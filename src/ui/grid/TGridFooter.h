#pragma once
// The footer row of TqyDBGrid: one cell under every visible column, aligned with the column
// titles and scrolled with them. Its texts come from the grid.

#include <QWidget>

#include <functional>

class QHeaderView;

class TGridFooter : public QWidget {
    Q_OBJECT
public:
    // `text(logical)` gives the footer text of a column.
    TGridFooter(QHeaderView* header, std::function<QString(int)> text, QWidget* parent);
    static constexpr int RowHeight = 18;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* m_header;
    std::function<QString(int)> m_text;
};
