/*
 * Small helpers the list windows share for their toolbar actions and their grid.
 */
#include "ui/masterdata/ListWindowParts.h"

#include "ui/grid/TqyDBGrid.h"

#include <QAction>
#include <QToolBar>

QAction* AddToolAction(QToolBar* bar, const QString& caption, const QString& name) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(name);
    return action;
}

// The constructor already fills the panel and loads the stored layout of layoutKey; the settings
// after it turn off editing and let only one whole row be selected at a time.
TqyDBGrid* CreateListGrid(int layoutKey, TDataSet* dataSet, QWidget* panel) {
    auto* grid = new TqyDBGrid(layoutKey, dataSet, panel);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}
