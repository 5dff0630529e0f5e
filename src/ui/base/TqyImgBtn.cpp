/*
 * Shows a pixmap as a clickable button. Enter and leave swap the pictures while highlighting is
 * on, and a left release inside the label emits clicked.
 */
#include "ui/base/TqyImgBtn.h"

#include <QMouseEvent>

TqyImgBtn::TqyImgBtn(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void TqyImgBtn::SetPictures(const QPixmap& normal, const QPixmap& highlighted) {
    m_normal = normal;
    m_highlighted = highlighted;
    setPixmap(m_normal);
}

void TqyImgBtn::enterEvent(QEnterEvent* event) {
    // Without a highlighted picture the normal one stays, and leave sets the normal one again.
    if (m_highlight && !m_highlighted.isNull()) setPixmap(m_highlighted);
    Q_EMIT MouseEntered();
    QLabel::enterEvent(event);
}

void TqyImgBtn::leaveEvent(QEvent* event) {
    if (m_highlight) setPixmap(m_normal);
    Q_EMIT MouseLeft();
    QLabel::leaveEvent(event);
}

void TqyImgBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}
