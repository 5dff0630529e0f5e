/*
 * Encodes the text with libzint into a vector symbol and paints its rectangles and human-readable
 * strings, scaled into the target rectangle. When encoding or building the vector fails, it paints
 * a red frame with an error caption and the data instead.
 */
#include "TReportBarcode.h"

#include <QPainter>
#include <memory>
#include <zint.h>

void PaintBarcode(QPainter& painter, const QRectF& rect, int symbology, const QString& data) {
    // The deleter is part of the pointer's type, so the symbol is freed on every return, including
    // the error path.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray utf8 = data.toUtf8();
    // Empty data goes straight to the error drawing and never reaches the encoder.
    const int rc = utf8.isEmpty() ? ZINT_ERROR : ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size());
    // Encoder warnings below ZINT_ERROR still draw; only errors, or a symbol with no vector, fall
    // back.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        painter.save();
        painter.setPen(Qt::red);
        painter.drawRect(rect);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("条码错误 ") + data);
        painter.restore();
        return;
    }
    const zint_vector* v = symbol->vector;
    // The x and y scales are separate, so the symbol stretches to fill the rectangle and takes the
    // rectangle's aspect ratio, not its own.
    const double sx = rect.width() / v->width, sy = rect.height() / v->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Only rectangles with colour zero or less, or 7, are filled black; all others are skipped.
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        if (r->colour <= 0 || r->colour == 7)
            painter.drawRect(QRectF(rect.left() + r->x * sx, rect.top() + r->y * sy, r->width * sx, r->height * sy));
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = v->strings; s; s = s->next) {
        QFont f = painter.font();
        f.setPixelSize(std::max(1, int(s->fsize * sy)));
        painter.setFont(f);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
        const double cx = rect.left() + s->x * sx, baseline = rect.top() + s->y * sy;
        // Each string is centred on its x in a box twice the rectangle's width, so long captions
        // are not clipped on either side. The box's top is one font height above the baseline.
        painter.drawText(QRectF(cx - rect.width(), baseline - f.pixelSize(), rect.width() * 2, f.pixelSize() * 1.3),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter.restore();
}
