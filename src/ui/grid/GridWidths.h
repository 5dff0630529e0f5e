#pragma once
// Default column widths that fit a window: list fields are declared wide (a name of 40
// characters), so without a stored layout a grid would show two or three columns and leave
// the figures off to the right.

class TqyDBGrid;

// When the user has stored no layout under the grid's key, narrows its columns: numbers to at
// most figureWidth pixels, texts and dates to at most textWidth.
void NarrowDefaultColumns(TqyDBGrid* grid, int textWidth = 100, int figureWidth = 72);
