/*
 * Splash window with a label for splash.jpg from the given program folder and a hint label beneath
 * it. SetHint works before or after showing, but only a visible splash forces a repaint and
 * handles pending non-input events, so the text appears while start-up work blocks the loop.
 * showEvent sizes the window to its contents and centres it on its screen's available area.
 */
#include "ui/shell/TSplashFrm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TSplashFrm::TSplashFrm(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashFrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture(QDir(programFolder).filePath(QStringLiteral("splash.jpg")));
    // A missing or unreadable file gives a null pixmap; the picture label then keeps a 420-pixel
    // minimum width so the hint line still has room.
    m_hasPicture = !picture.isNull();
    if (m_hasPicture) {
        m_picture->setPixmap(picture);
    } else {
        m_picture->setMinimumSize(420, 0);
    }
    m_hint = new QLabel(QStringLiteral("正在创建数据连接..."), this);
    m_hint->setObjectName(QStringLiteral("lbHint"));
    m_hint->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(m_picture);
    layout->addWidget(m_hint);
    setStyleSheet(QStringLiteral("#SplashFrm { border: 1px solid #7a8a99; background: white; }"));
}

void TSplashFrm::SetHint(const QString& hint) {
    // An empty hint turns "正在创建数据连接..." into "正在创建数据连接....".
    m_hint->setText(hint.isEmpty() ? m_hint->text() + u'.' : hint);
    if (isVisible()) {
        m_hint->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString TSplashFrm::Hint() const { return m_hint->text(); }

void TSplashFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // adjustSize runs at show time, after the hint may have changed, so the centring uses the
    // final size.
    adjustSize();
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
