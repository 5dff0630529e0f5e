/*
 * Draws the grid's column titles at one or two levels and keeps a sort marker per column. Captions
 * come from the model's horizontal header data, and a "|" splits a caption into an upper part and
 * a lower part. paintSection paints each column's lower cell. For a two-level caption it also
 * paints the upper cell across the whole run of neighbours that share it, so the shared cell comes
 * out whole whichever section is painted last. Markers are stored in a hash for the direction and
 * in a list for the order they were set.
 */
#include "ui/grid/TGridHeader.h"

#include <QPainter>
#include <QPainterPath>

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setMinimumSectionSize(8);
    // When the model's column count changes, a logical index may name a different column, so every
    // marker is dropped.
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { ClearSortMarkers(); });
}

TSortMarker TGridHeader::SortMarker(int logical) const { return m_markers.value(logical, TSortMarker::None); }

// Both containers change together: a column joins m_marked when it turns Ascending and leaves it
// on going back to None, so the list order is the shown rank. Example: marking column 3 and then
// column 1 gives them ranks 1 and 2. Cycling column 3 back to None leaves column 1 as the only
// marked column, and it then shows no rank.
void TGridHeader::CycleSortMarker(int logical) {
    switch (SortMarker(logical)) {
    case TSortMarker::None:
        m_markers[logical] = TSortMarker::Ascending;
        m_marked.append(logical);
        break;
    case TSortMarker::Ascending: m_markers[logical] = TSortMarker::Descending; break;
    case TSortMarker::Descending:
        m_markers.remove(logical);
        m_marked.removeAll(logical);
        break;
    }
    viewport()->update();
}

void TGridHeader::ClearSortMarkers() {
    m_markers.clear();
    m_marked.clear();
    viewport()->update();
}

QString TGridHeader::Caption(int logical) const {
    return model() ? model()->headerData(logical, orientation(), Qt::DisplayRole).toString() : QString();
}

// Hidden sections are skipped, so a "|" caption found only on hidden columns keeps the titles at
// one level, 20 pixels instead of 40.
int TGridHeader::Levels() const {
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i) && Caption(i).contains(u'|')) return 2;
    return 1;
}

QSize TGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(TitleHeight * Levels());
    return size;
}

// Walks visual positions leftward and then rightward from the column, skipping hidden ones and
// stopping at the first visible neighbour whose upper part differs. Example: visible "A|x", "A|y"
// and "B", 50, 60 and 70 pixels wide, give the first two the span 0 to 109.
QRect TGridHeader::UpperSpan(int logical, const QRect& rect) const {
    const QString upper = Caption(logical).section(u'|', 0, 0);
    int left = rect.left(), right = rect.right();
    auto sameUpper = [&](int other) {
        const QString caption = Caption(other);
        return caption.contains(u'|') && caption.section(u'|', 0, 0) == upper;
    };
    for (int v = visualIndex(logical) - 1; v >= 0; --v) {
        const int other = logicalIndex(v);
        if (isSectionHidden(other)) continue;
        if (!sameUpper(other)) break;
        left = sectionViewportPosition(other);
    }
    for (int v = visualIndex(logical) + 1; v < count(); ++v) {
        const int other = logicalIndex(v);
        if (isSectionHidden(other)) continue;
        if (!sameUpper(other)) break;
        right = sectionViewportPosition(other) + sectionSize(other) - 1;
    }
    return QRect(QPoint(left, rect.top()), QPoint(right, rect.top() + TitleHeight - 1));
}

void TGridHeader::PaintCell(QPainter* painter, const QRect& rect, const QString& text) const {
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
    if (!rect.isValid()) return;
    painter->save();
    const QString caption = Caption(logical);
    QRect lower = rect;
    // In a two-level header, a caption without "|" keeps the whole rect as its lower cell, so its
    // single title fills both levels.
    if (Levels() == 2 && caption.contains(u'|')) {
        // Every column of the run paints the same shared upper cell.
        PaintCell(painter, UpperSpan(logical, rect), caption.section(u'|', 0, 0));
        lower.setTop(rect.top() + TitleHeight);
    }
    PaintCell(painter, lower, caption.section(u'|', -1));

    const TSortMarker marker = SortMarker(logical);
    if (marker != TSortMarker::None) {
        // The triangle sits in an 8 by 6 box, 12 pixels in from the lower cell's right edge and
        // centred vertically. It points up for ascending and down for descending.
        const QRect box(lower.right() - 12, lower.center().y() - 3, 8, 6);
        QPainterPath triangle;
        if (marker == TSortMarker::Ascending) {
            triangle.moveTo(box.left(), box.bottom());
            triangle.lineTo(box.right(), box.bottom());
            triangle.lineTo(box.center().x(), box.top());
        } else {
            triangle.moveTo(box.left(), box.top());
            triangle.lineTo(box.right(), box.top());
            triangle.lineTo(box.center().x(), box.bottom());
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(triangle, palette().color(QPalette::Dark));
        // The rank is the column's 1-based place in m_marked, drawn in a 9-pixel box just left of
        // the triangle.
        if (m_marked.size() > 1) {
            QFont small = painter->font();
            small.setPixelSize(9);
            painter->setFont(small);
            painter->setPen(palette().color(QPalette::Dark));
            painter->drawText(QRect(box.left() - 10, lower.top(), 9, lower.height()), Qt::AlignRight | Qt::AlignVCenter,
                              QString::number(m_marked.indexOf(logical) + 1));
        }
    }
    painter->restore();
}
