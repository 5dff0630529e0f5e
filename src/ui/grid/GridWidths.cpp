/*
 * Caps grid column widths when the user has stored no layout under the grid's key.
 */
#include "ui/grid/GridWidths.h"

#include "ui/grid/TqyDBGrid.h"
#include "core/TGridLayout.h"

#include <algorithm>

void NarrowDefaultColumns(TqyDBGrid* grid, int textWidth, int figureWidth) {
    if (!LoadGridLayout(grid->LayoutKey()).isEmpty()) return;
    for (int p = 0; p < grid->ColumnCount(); ++p) {
        const TField* field = grid->ColumnField(p);
        const bool figure = field && field->IsNumeric();
        // min only narrows: a column already narrower keeps its width, and a column without a
        // field counts as text.
        grid->SetColumnWidth(p, std::min(grid->ColumnWidth(p), figure ? figureWidth : textWidth));
    }
}
