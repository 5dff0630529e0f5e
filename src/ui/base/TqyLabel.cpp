/*
 * Label that can act as a link. SetLinkLook sets the cursor and the blue look, and enter and leave
 * switch the hover look through ShowLink. A left release inside the label emits clicked, and
 * SetNumber formats a variant through FormatFloat.
 */
#include "ui/base/TqyLabel.h"

#include "core/Format.h"

#include <QMouseEvent>

TqyLabel::TqyLabel(QWidget* parent) : QLabel(parent) {}

TqyLabel::TqyLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TqyLabel::SetLinkLook(bool on) {
    m_linkLook = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (on) ShowLink(false);
}

void TqyLabel::ShowLink(bool hovered) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, hovered ? Qt::red : Qt::blue);
    setPalette(p);
    QFont f = font();
    f.setUnderline(hovered);
    setFont(f);
}

void TqyLabel::SetNumber(const QVariant& value) {
    setText(value.isNull() ? QString() : FormatFloat({}, value.toDouble()));
}

void TqyLabel::enterEvent(QEnterEvent* event) {
    if (m_linkLook) ShowLink(true);
    QLabel::enterEvent(event);
}

void TqyLabel::leaveEvent(QEvent* event) {
    if (m_linkLook) ShowLink(false);
    QLabel::leaveEvent(event);
}

void TqyLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release after dragging off the label emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}
