/*
 * Builds the desktop's icon lists on QListWidget in one of two modes chosen at construction: a
 * free page whose icons can be dragged anywhere, or a fixed single-row strip. Each icon item
 * stores its action name under Qt::UserRole, which ActionName reads back and FindIcon searches by.
 * Positions go through the view's index rectangles, so AlignSelected works only on the top-left
 * corners that IconPosition and SetIconPosition exchange.
 */
#include "ui/shell/TDesktopView.h"

#include "ui/shell/TDesktopActions.h"
#include "ui/shell/TDesktopIcons.h"

TDesktopView::TDesktopView(TKind kind, QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setIconSize(QSize(48, 48));
    setGridSize(QSize(96, 84));
    setWordWrap(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (kind == TKind::FreePage) {
        // Free movement: QListView moves all selected icons by the drag distance on drop.
        setMovement(QListView::Free);
        // Rows across keep the first layout, and so the scrolled area, as small as the page.
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        // An empty grid size drops the 96x84 grid set above, so a dropped icon stays where it
        // lands instead of snapping to a cell; each item's size hint still gives its cell size.
        setGridSize(QSize());
        setSpacing(0);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    } else {
        setMovement(QListView::Static);
        setFlow(QListView::LeftToRight);
        setWrapping(false);
        // The strip turns off dragging and allows one selection only, overriding the extended
        // selection set for both kinds above.
        setDragEnabled(false);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

QListWidgetItem* TDesktopView::AddIcon(const TDesktopAction& action, bool available) {
    auto* item = new QListWidgetItem(DesktopIcon(action.Icon), action.Caption, this);
    item->setData(Qt::UserRole, action.Name);
    item->setSizeHint(QSize(96, 84));
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A missing hint falls back to the caption, and an unavailable action shows only the fixed
    // text whatever its hint says.
    item->setToolTip(available ? (action.Hint.isEmpty() ? action.Caption : action.Hint)
                               : QStringLiteral("尚未提供"));
    return item;
}

QString TDesktopView::ActionName(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QListWidgetItem* TDesktopView::FindIcon(const QString& actionName) const {
    for (int i = 0; i < count(); ++i)
        if (ActionName(item(i)) == actionName) return item(i);
    return nullptr;
}

QPoint TDesktopView::IconPosition(const QListWidgetItem* item) const {
    return rectForIndex(indexFromItem(item)).topLeft();
}

void TDesktopView::SetIconPosition(QListWidgetItem* item, const QPoint& position) {
    setPositionForIndex(position, indexFromItem(item));
}

void TDesktopView::AlignSelected(Qt::Edge edge) {
    // The current item is the anchor only while it is still selected; otherwise the first entry of
    // selectedItems() is used, and with no selection nothing moves.
    QListWidgetItem* anchor = currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    const QList<QListWidgetItem*> selected = selectedItems();
    if (!anchor && !selected.isEmpty()) anchor = selected.first();
    if (!anchor) return;
    const QPoint target = IconPosition(anchor);
    for (QListWidgetItem* item : selected) {
        QPoint p = IconPosition(item);
        // Only one coordinate changes: with the anchor at (40,120), a top-edge align moves an icon
        // at (200,60) to (200,120), and the anchor keeps its place.
        if (edge == Qt::TopEdge)
            p.setY(target.y());
        else
            p.setX(target.x());
        SetIconPosition(item, p);
    }
}
