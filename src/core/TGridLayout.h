#pragma once
// The stored column layout of a grid: one line per column, in column order, "Field=True80"
// (visibility word directly followed by the width in pixels), lines joined by CR LF. Layouts
// live in table syscols under the grid's layout key (F02 key, F06 text).

#include <QList>
#include <QString>

struct TColumnLayout {
    QString FieldName;
    bool Visible = true;
    int Width = 0;
    bool operator==(const TColumnLayout&) const = default;
};

// The layout text of the columns, in their order.
QString FormatGridLayout(const QList<TColumnLayout>& columns);

// Applies a layout text to the default columns and returns them in their new order:
// named columns take the stored visibility and width, then every line (last to first) moves
// its column to the line's position. A line that cannot be read (a width that is not a
// number) stops the work there, keeping what was applied. Columns the text does not name
// keep their defaults; lines naming absent columns are ignored.
QList<TColumnLayout> ApplyGridLayout(QList<TColumnLayout> columns, const QString& text);

// The stored layout text of a key through SharedSet; empty when none is stored.
QString LoadGridLayout(int key);
// Stores the text under the key (update when one row exists, insert otherwise); true when the
// statement changed exactly one row. Database errors throw EDatabaseError.
bool SaveGridLayout(int key, const QString& text);
