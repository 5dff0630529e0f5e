#pragma once
// Bar codes drawn from libzint's vector output, so they stay sharp in PDFs and on printers.

#include <QRectF>
#include <QString>

class QPainter;

// Draws the bar code of the data into the rectangle (device pixels) with its human-readable
// line. Data the symbology cannot encode is drawn as the text "条码错误" and the data.
void PaintBarcode(QPainter& painter, const QRectF& rect, int symbology, const QString& data);
