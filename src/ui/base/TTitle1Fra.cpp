/*
 * Draws a title band: a 50-pixel frame filled white, a bold 12-pixel label at (48,17), and a
 * painted gradient strip with a line beneath it. The constructor attaches the band to its parent
 * in one of two ways. With a box layout, the band is inserted as the layout's first item.
 * Otherwise it is placed at the parent's top-left, and an event filter on the parent's resize
 * events keeps its width equal to the parent's. SetTitle reruns adjustSize so the label grows with
 * its text.
 */
#include "ui/base/TTitle1Fra.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
const int BandHeight = 50;
// The line at y=46 leaves rows 47 to 49 of the 50-pixel band white.
const int StripHeight = 46; // the picture strip; the thin line lies below it
} // namespace

TTitle1Fra::TTitle1Fra(QWidget* parent, const QString& title) : QFrame(parent) {
    setObjectName(QStringLiteral("Title1Fra"));
    setFixedHeight(BandHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("LblTitle1"));
    // A translucent label lets the painted strip show behind the title.
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = m_title->font();
    font.setBold(true);
    font.setPixelSize(12);
    m_title->setFont(font);
    m_title->move(48, 17);
    m_title->adjustSize();

    // parent must not be null: its layout and width are read here.
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout())) {
        box->insertWidget(0, this);
    } else {
        setGeometry(0, 0, parent->width(), BandHeight);
        parent->installEventFilter(this);
    }
}

QString TTitle1Fra::Title() const { return m_title->text(); }

void TTitle1Fra::SetTitle(const QString& title) {
    m_title->setText(title);
    m_title->adjustSize();
}

bool TTitle1Fra::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the parent act here. The base result is returned, so the parent still
    // receives its own resize.
    if (watched == parent() && event->type() == QEvent::Resize) resize(parentWidget()->width(), BandHeight);
    return QFrame::eventFilter(watched, event);
}

void TTitle1Fra::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The strip: a soft blue fading into the white band, the title reads on its light part.
    QLinearGradient strip(0, 0, width(), 0);
    strip.setColorAt(0.0, QColor(0xd6, 0xe4, 0xf5));
    strip.setColorAt(0.6, QColor(0xf4, 0xf8, 0xfd));
    strip.setColorAt(1.0, Qt::white);
    painter.fillRect(0, 0, width(), StripHeight, strip);
    painter.setPen(QColor(0x9a, 0xb4, 0xd6));
    painter.drawLine(0, StripHeight, width(), StripHeight);
}
