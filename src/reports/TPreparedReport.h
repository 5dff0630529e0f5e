#pragma once
// A report laid out into pages: every object placed at its final position with its final text.
// What the preview shows, the printer prints and the exports write.

#include "TReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QVariant>

struct TPreparedItem {
    TReportObject Object;   // style and kind; Text holds the printed text
    QRectF Rect;            // millimetres from the page's top left corner
    QVariant Value;         // the raw value when the text was one expression (exports)
};

struct TPreparedBand {
    TBandKind Kind = TBandKind::MasterData;
    double Top = 0, Height = 0;
    QList<TPreparedItem> Items;
};

struct TPreparedPage {
    double Width = 210, Height = 297;   // paper size in millimetres, as printed
    QList<TPreparedBand> Bands;
};

struct TPreparedReport {
    QList<TPreparedPage> Pages;
    // All printed texts of the report in page order (tests and searching).
    QStringList Texts() const;
};
