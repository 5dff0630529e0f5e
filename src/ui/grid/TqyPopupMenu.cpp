/*
 * Builds the grid pop-up menu by inserting actions and separators before whichever item sits at a
 * given position, found by ItemAt; a position out of range, -1 included, gives nullptr, which
 * QMenu treats as appending at the end.
 */
#include "ui/grid/TqyPopupMenu.h"

TqyPopupMenu::TqyPopupMenu(QWidget* parent) : QMenu(parent) {}

QAction* TqyPopupMenu::ItemAt(QMenu* menu, int position) {
    const QList<QAction*> items = menu->actions();
    if (position < 0 || position >= items.size()) return nullptr;
    return items.at(position);
}

QAction* TqyPopupMenu::AddActionItem(QAction* action, int position, QMenu* parentItem) {
    QMenu* menu = parentItem ? parentItem : this;
    menu->insertAction(ItemAt(menu, position), action);
    return action;
}

// With `first` set the item goes before the current first one; on an empty menu ItemAt returns
// nullptr, so it is just appended.
QAction* TqyPopupMenu::AddCaptionItem(const QString& caption, std::function<void()> onClick, bool first) {
    auto* item = new QAction(caption, this);
    if (onClick) connect(item, &QAction::triggered, this, [onClick = std::move(onClick)] { onClick(); });
    insertAction(first ? ItemAt(this, 0) : nullptr, item);
    return item;
}

QAction* TqyPopupMenu::AddSeparator(int position, QMenu* parentItem) {
    QMenu* menu = parentItem ? parentItem : this;
    return menu->insertSeparator(ItemAt(menu, position));
}
