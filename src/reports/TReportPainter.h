#pragma once
// Paints prepared pages with QPainter on any device: preview images, printers, PDF writers.

#include "TPreparedReport.h"

class QFont;
class QImage;
class QPaintDevice;
class QPainter;

// Inner spacing of text objects, millimetres.
constexpr double TextPaddingX = 0.6;
constexpr double TextPaddingY = 0.3;

// Paints the page with its top left corner at the painter's origin; dotsPerInch is the
// device's resolution (millimetres become dotsPerInch / 25.4 pixels).
void PaintReportPage(QPainter& painter, const TPreparedPage& page, double dotsPerInch);

// The page as a white picture at the resolution.
QImage ReportPageImage(const TPreparedPage& page, double dotsPerInch);

// The height in millimetres the text needs in the object's font inside the width (millimetres,
// padding included).
double TextHeight(const TReportObject& object, const QString& text, double width);

// The font a text is drawn in inside a cell width (device pixels): a word that can't wrap (an
// amount, a code, a date) wider than the cell gets a smaller size, down to 60%, rather than
// being cut; any other text keeps the font.
QFont FittedFont(const QFont& font, const QString& text, double width, QPaintDevice* device);
