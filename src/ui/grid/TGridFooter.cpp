#include "ui/grid/TGridFooter.h"

#include <QHeaderView>
#include <QPainter>

TGridFooter::TGridFooter(QHeaderView* header, std::function<QString(int)> text, QWidget* parent)
    : QWidget(parent), m_header(header), m_text(std::move(text)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window); // the footer colour is the window colour
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int offset = m_header->x(); // the footer spans the table's frame; the header starts inside it
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (m_header->isSectionHidden(logical)) continue;
        const QRect cell(offset + m_header->sectionViewportPosition(logical), 1, m_header->sectionSize(logical),
                         height() - 1);
        if (cell.right() < 0 || cell.left() > width()) continue;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        const QString text = m_text(logical);
        if (text.isEmpty()) continue;
        painter.setPen(palette().color(QPalette::WindowText));
        // Too wide a sum ends in "…" as the cells above do: clipped on the left, 635,846.95 read as 35,846.95.
        const QRect room = cell.adjusted(2, 0, -3, 0);
        painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
    }
}
