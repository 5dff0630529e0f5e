#pragma once
// "颜色尺码" for every goods document window: the lines of one goods item seen as a grid of
// colours by sizes, and the grid written back into the lines. A filled cell is the line of its
// colour and size, an emptied cell removes its line.

#include "stock/TColorSizeGrid.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;

class TColorSizeLines {
public:
    // lines: the window's line set (WareId, Color, Size and the quantity column); qtyField: the
    // column a cell's quantity goes to ("Qty", a count's "ReguQty").
    TColorSizeLines(TDataSet* lines, const QString& qtyField) : m_lines(lines), m_qtyField(qtyField) {}

    // The colours of the item's lines, in line order.
    QStringList Colors(int wareId) const;
    // Sets the grid's quantities from the item's lines (the grid loaded with their colours).
    void Fill(TColorSizeGrid& grid, int wareId) const;

    // Writes the grid back into the item's lines. A cell without a line gets one: a copy of a
    // line of the item (its price and note; amounts follow when it is posted), or what
    // appendNew appends (left unposted) when the item has no line. The line the grid was opened
    // on (source, -1: none) when its colour and size are no cell of the grid, as a freshly picked
    // line without them, is replaced: the first new cell takes it over, or it goes when other
    // cells were filled.
    void Apply(int wareId, const TColorSizeGrid& grid, int source, const std::function<bool()>& appendNew) const;

private:
    int Column(const char* name) const;
    // The row of the item's line of that colour and size; -1 when none.
    int RowOf(int wareId, const QString& color, const QString& size) const;
    // Appends a copy of row (without key, quantity and amounts), left unposted.
    void AppendCopyOf(int row) const;

    TDataSet* m_lines;
    QString m_qtyField;
};
