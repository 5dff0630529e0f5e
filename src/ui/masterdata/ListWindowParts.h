#pragma once
// Pieces the list windows share: named toolbar actions and the read-only list grid.

class QAction;
class QString;
class QToolBar;
class QWidget;
class TDataSet;
class TqyDBGrid;

// Appends an action with a caption and an object name.
QAction* AddToolAction(QToolBar* bar, const QString& caption, const QString& name);
// The grid of a list window inside `panel`: read-only, whole rows, one row at a time.
TqyDBGrid* CreateListGrid(int layoutKey, TDataSet* dataSet, QWidget* panel);
