#pragma once
// Default column widths that fit a window: list fields are declared wide (a name of 40
// characters), so without a stored layout a grid would show two or three columns and leave
// the figures off to the right.

class TqyDBGrid;

// When the user has stored no layout under the grid's key, narrows its columns: texts to at
// most textWidth pixels, numbers and dates to at most figureWidth.
void NarrowDefaultColumns(TqyDBGrid* grid, int textWidth = 100, int figureWidth = 72);
