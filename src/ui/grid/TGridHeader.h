#pragma once
// The column titles of TqyDBGrid: flat, 20 pixels per title level. A caption "金额|本币" is a
// two-level title: neighbouring columns with the same upper part share one upper cell. Each
// column may carry a sort marker (ascending or descending); markers keep the order in which
// they were set, and with more than one marked column each shows its rank.

#include <QHeaderView>

enum class TSortMarker { None, Ascending, Descending };

class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeader(QWidget* parent = nullptr);

    static constexpr int TitleHeight = 20;

    TSortMarker SortMarker(int logical) const;
    // None -> Ascending -> Descending -> None.
    void CycleSortMarker(int logical);
    void ClearSortMarkers();
    // Marked columns in the order their markers were set.
    const QList<int>& MarkedColumns() const { return m_marked; }

    // 1 or 2: the number of title levels the visible captions need.
    int Levels() const;
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;

private:
    QString Caption(int logical) const;
    // The viewport span of the run of visible neighbours whose upper caption equals this one's.
    QRect UpperSpan(int logical, const QRect& rect) const;
    void PaintCell(QPainter* painter, const QRect& rect, const QString& text) const;

    QList<int> m_marked;
    QHash<int, TSortMarker> m_markers;
};
