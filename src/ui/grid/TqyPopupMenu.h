#pragma once
// The pop-up menu of grids, with the three routines grids use to build it. `parentItem` is
// a sub-menu of this menu; nullptr means the menu itself. Position -1 appends.

#include <QMenu>

#include <functional>

class TqyPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TqyPopupMenu(QWidget* parent = nullptr);

    // Shows `action` (not owned) as an item at `position`.
    QAction* AddActionItem(QAction* action, int position = -1, QMenu* parentItem = nullptr);
    // A new item with a caption and a click handler, first or last in the menu.
    QAction* AddCaptionItem(const QString& caption, std::function<void()> onClick, bool first = false);
    // A separator at `position`.
    QAction* AddSeparator(int position = -1, QMenu* parentItem = nullptr);

private:
    // The item now at `position` in `menu`, before which a new one goes; nullptr appends.
    static QAction* ItemAt(QMenu* menu, int position);
};
