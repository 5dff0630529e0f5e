#pragma once
// The base of every window: the help key, placement near the mouse pointer on first show,
// and resizing by the outer pixels when the window has no frame.

#include <QDialog>

class QHBoxLayout;
class QPushButton;

class TaFrm : public QDialog {
    Q_OBJECT
public:
    explicit TaFrm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The help topic: the one set here, else the object name without its last three
    // characters ("mainFrm" gives "main").
    QString HelpTopic() const;
    void SetHelpTopic(const QString& topic) { m_helpTopic = topic; }

    // Opens help/<topic>.htm from the help folder in the desktop browser; when the page does
    // not exist, an information box names the topic.
    static void ShowHelp(const QString& topic);
    void ShowHelp() { ShowHelp(HelpTopic()); }

    // The folder of the help pages; by default "help" beside the program.
    static QString HelpFolder();
    static void SetHelpFolder(const QString& folder);

    // Where a window of the given size goes when the pointer is at `pointer` on a screen of
    // `screen` size: centred on the pointer, kept 20 pixels from the left, top and right
    // edges and 50 from the bottom.
    static QPoint PlaceNearPointer(const QPoint& pointer, const QSize& window, const QSize& screen);

    // The resize edges under a point of a frameless window of the given size: 10x10 corners,
    // 5-pixel edges; none elsewhere.
    static Qt::Edges BorderHit(const QPoint& pos, const QSize& size);

protected:
    // How the window is placed when first shown; dialogs override it to centre themselves.
    virtual void PlaceOnFirstShow();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // Centres the window on another one (or on its screen when there is none).
    void CentreOn(const QWidget* other);
    // The first field of the tab order that takes typing (buttons left out); null when none.
    QWidget* FirstField() const;
    // Moves (and if need be shrinks) the window so that it lies wholly inside the free area of
    // its screen.
    void KeepOnScreen();

    // Lays a dialog out: a client area above (first in the tab order), a row of buttons at
    // the bottom right filled by AddDialogButton; the dialog gets a fixed size and dialog
    // keys. Returns the client area.
    QWidget* SetupDialog();
    QPushButton* AddDialogButton(const QString& caption, const QString& name);

    // Dialogs set this: Esc rejects and Enter presses the default button. Other windows
    // leave both keys to their controls.
    bool m_dialogKeys = false;

private:
    bool IsFrameless() const;

    QString m_helpTopic;
    bool m_placed = false;
    QHBoxLayout* m_buttonRow = nullptr;
};
