/*
 * Holds the window behaviour shared by QDialog-based windows: placement on first show, help
 * lookup, dialog layout and keys, and resizing of frameless windows. showEvent acts once per
 * object through m_placed. It calls the virtual PlaceOnFirstShow, then KeepOnScreen, and then
 * gives focus to FirstField when no widget has it. Help pages live in one folder held by a
 * function-local static, shared by all windows and changed through SetHelpFolder. For frameless
 * windows, BorderHit maps the pointer to edges, and both the cursor shape in mouseMoveEvent and
 * the system resize in mousePressEvent use that result.
 */
#include "ui/base/TaFrm.h"

#include "core/Messages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace {

// One folder for the whole process. Empty means HelpFolder falls back to "help" beside the
// executable.
QString& helpFolderSetting() {
    static QString folder;
    return folder;
}

// Maps BorderHit's edge set to a cursor. Top-left and bottom-right get the falling diagonal, the
// other two corners get the rising one, and an empty set gives the arrow.
Qt::CursorShape CursorFor(Qt::Edges edges) {
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge)) return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge)) return Qt::SizeBDiagCursor;
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge) return Qt::SizeHorCursor;
    if (edges == Qt::TopEdge || edges == Qt::BottomEdge) return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

} // namespace

TaFrm::TaFrm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    // A dialog of a window that stays on top stays on top too, or it would open behind it.
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // Windows are not modal dialogs unless shown with exec().
    setModal(false);
    // Button role with auto-fill paints the whole window in the palette's button colour.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setMouseTracking(true); // the resize cursor follows the pointer of a frameless window
}

QString TaFrm::HelpTopic() const {
    if (!m_helpTopic.isEmpty()) return m_helpTopic;
    // qMin keeps the chop within the name's size, so a name shorter than three characters gives an
    // empty topic, which ShowHelp then reports as not found.
    return objectName().chopped(qMin<qsizetype>(3, objectName().size()));
}

QString TaFrm::HelpFolder() {
    if (!helpFolderSetting().isEmpty()) return helpFolderSetting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

void TaFrm::SetHelpFolder(const QString& folder) { helpFolderSetting() = folder; }

void TaFrm::ShowHelp(const QString& topic) {
    const QString page = QDir(HelpFolder()).filePath(topic + QStringLiteral(".htm"));
    // An empty topic is refused even when a file named ".htm" exists, and the page must be a
    // regular file.
    if (!topic.isEmpty() && QFileInfo(page).isFile()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
        return;
    }
    ShowInfo(QStringLiteral("没有找到帮助主题 \"%1\".").arg(topic));
}

// Example on a 1920x1080 screen with a 400x300 window. Pointer (100,100): left -100 and top -50
// both become 20. Pointer (1900,1050): left 1700 exceeds 1900, so it becomes 1500; top 900 exceeds
// 1030, so it becomes 730.
QPoint TaFrm::PlaceNearPointer(const QPoint& pointer, const QSize& window, const QSize& screen) {
    int left = pointer.x() - window.width() / 2;
    int top = pointer.y() - window.height() / 2;
    if (left < 0) left = 20;
    if (top < 0) top = 20;
    if (left + window.width() > screen.width() - 20) left = screen.width() - window.width() - 20;
    if (top + window.height() > screen.height() - 50) top = screen.height() - window.height() - 50;
    return {left, top};
}

Qt::Edges TaFrm::BorderHit(const QPoint& pos, const QSize& size) {
    const int x = pos.x(), y = pos.y(), w = size.width(), h = size.height();
    // Corners are tested first, with 10-pixel bands, then single edges with 5. On a 200x100
    // window, (7,7) is the top-left corner, (3,50) the left edge, and (7,50) nothing.
    const bool left10 = x < 10, right10 = x >= w - 10, top10 = y < 10, bottom10 = y >= h - 10;
    if (top10 && left10) return Qt::TopEdge | Qt::LeftEdge;
    if (top10 && right10) return Qt::TopEdge | Qt::RightEdge;
    if (bottom10 && right10) return Qt::BottomEdge | Qt::RightEdge;
    if (bottom10 && left10) return Qt::BottomEdge | Qt::LeftEdge;
    if (x < 5) return Qt::LeftEdge;
    if (y < 5) return Qt::TopEdge;
    if (x >= w - 5) return Qt::RightEdge;
    if (y >= h - 5) return Qt::BottomEdge;
    return {};
}

void TaFrm::PlaceOnFirstShow() {
    if (!isWindow()) return; // a window inside another keeps its position
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // The pointer is made relative to the screen's origin, so screens with non-zero origins work.
    // The full geometry is used here; KeepOnScreen then pulls the window into the available area.
    const QPoint place = PlaceNearPointer(pointer - area.topLeft(), frameGeometry().size(), area.size());
    move(area.topLeft() + place);
}

void TaFrm::CentreOn(const QWidget* other) {
    if (!isWindow()) return;
    QRect area;
    if (other) {
        // Centres on the other widget's whole window, frame included, not on the widget itself.
        area = other->window()->frameGeometry();
    } else if (QScreen* screen = this->screen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    const QSize size = frameGeometry().size();
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

QWidget* TaFrm::FirstField() const {
    // Walks the focus chain from the widget after this until it comes back round. It skips widgets
    // of nested windows and any that are not tabbable, enabled and visible.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this))
            continue;
        if (qobject_cast<QAbstractButton*>(w)) continue;
        return w;
    }
    return nullptr;
}

void TaFrm::KeepOnScreen() {
    if (!isWindow()) return;
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // margins is the frame's decoration, the outer size minus the client size. Example: available
    // area 1920x1040, frame 800x1200 with margins 2x30. The client is resized to 798x1010, and top
    // is clamped to 0.
    const QSize margins = frame.size() - size();
    if (frame.width() > area.width() || frame.height() > area.height())
        resize(std::min(frame.width(), area.width()) - margins.width(),
               std::min(frame.height(), area.height()) - margins.height());
    const QSize outer = frameGeometry().size();
    // The frame size is reread after any resize. std::max keeps each upper bound at or above the
    // lower one, as std::clamp requires.
    const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != frame.left() || top != frame.top()) move(left, top);
}

// Must run before AddDialogButton, whose m_buttonRow is null until here. The leading stretch
// pushes the buttons to the right.
QWidget* TaFrm::SetupDialog() {
    m_dialogKeys = true;
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(client, 1);
    layout->addLayout(m_buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a dialog border: no resizing
    return client;
}

QPushButton* TaFrm::AddDialogButton(const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    m_buttonRow->addWidget(button);
    return button;
}

void TaFrm::showEvent(QShowEvent* event) {
    // The flag stops a hidden and reshown window from being moved away from where the user put it.
    if (!m_placed) {
        m_placed = true;
        PlaceOnFirstShow();
        KeepOnScreen();
        // Every window opens with the keyboard in it, in its first field unless the window has
        // chosen another; without this, keys typed before a click would go nowhere.
        if (isWindow()) {
            if (!focusWidget())
                if (QWidget* first = FirstField()) first->setFocus(Qt::OtherFocusReason);
            activateWindow();
        }
    }
    QDialog::showEvent(event);
}

void TaFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        ShowHelp();
        event->accept();
        return;
    }
    const bool dialogKey =
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Without dialog keys, the keys are ignored before QDialog's own handling runs: Escape would
    // reject and Enter would press the default button.
    if (dialogKey && !m_dialogKeys) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TaFrm::IsFrameless() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }

void TaFrm::mousePressEvent(QMouseEvent* event) {
    if (IsFrameless() && event->button() == Qt::LeftButton) {
        const Qt::Edges edges = BorderHit(event->position().toPoint(), size());
        // startSystemResize can return false where the platform does not offer it; the press then
        // goes to QDialog.
        if (edges && windowHandle() && windowHandle()->startSystemResize(edges)) {
            event->accept();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void TaFrm::mouseMoveEvent(QMouseEvent* event) {
    // Set on every move, so leaving the border restores the arrow.
    if (IsFrameless()) setCursor(CursorFor(BorderHit(event->position().toPoint(), size())));
    QDialog::mouseMoveEvent(event);
}
