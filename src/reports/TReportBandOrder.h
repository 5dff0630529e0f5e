#pragma once
// Where a page's bands go and how they move. The title, page header, column header, summary and
// page footer print by their kind wherever they stand. The data bands print in sections: a
// master band with the group headers right above it, then its detail bands (each with the header
// just before it and the footer just after it), its footer and its group footers. A detail band
// belongs to the master above it, so the order of the bands decides which master it follows;
// these functions keep every section whole.

#include "TReportTemplate.h"

struct TBandRange {
    int First = -1, Last = -1;
    bool IsEmpty() const { return First < 0; }
    int Count() const { return IsEmpty() ? 0 : Last - First + 1; }
};

// True for the kinds that print by kind wherever they stand (title, headers, summary, footer).
bool IsPageBand(TBandKind kind);

// The bands of the section that band `index` belongs to; empty for a page band.
TBandRange SectionOf(const QList<TReportBand>& bands, int index);

// The index at which a new band of the kind goes. `selected` (a band index or -1) names the
// section a section band joins; with none it joins the last section, and a new master band
// starts a section after the selected or last one.
int BandInsertIndex(const QList<TReportBand>& bands, TBandKind kind, int selected);

// The bands that move with band `index`: its whole section for a master band, the detail band
// with its header and footer for those three, the band alone for a group header or footer; empty
// for the bands whose place their kind fixes.
TBandRange MovableBands(const QList<TReportBand>& bands, int index);

// Moves the bands that move with band `index` one place up (step -1) or down (+1), past the
// neighbouring section, detail band or group band of the same section. Returns the band's new
// index, or -1 (nothing changed) when it cannot move that way.
int MoveBand(QList<TReportBand>& bands, int index, int step);
