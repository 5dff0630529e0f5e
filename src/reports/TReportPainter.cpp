#include "TReportPainter.h"

#include "TReportBarcode.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double MeasureDpi = 300;
// How far a word that does not fit its cell may shrink.
constexpr double MinShrink = 0.6;

// Noto CJK draws many ideographs with the glyph of their Kangxi radical form, and a PDF's text
// layer maps each glyph back to the first character that uses it: copied or searched text then
// holds ⽇ for 日, ⾦ for 金. Droid Sans Fallback has no radical forms, so its glyphs map back to
// the ideographs; it draws the Noto families' text wherever it is installed.
QString DrawingFamily(const QString& family) {
    static const QString fallback = QStringLiteral("Droid Sans Fallback");
    static const bool installed = QFontDatabase::families().contains(fallback);
    const bool notoCjk = family.startsWith(QLatin1String("Noto Sans CJK")) || family.startsWith(QLatin1String("Noto Serif CJK"));
    return notoCjk && installed ? fallback : family;
}

QFont MakeFont(const TReportFont& f, double pointSize) {
    QFont font(DrawingFamily(f.Family));
    font.setPointSizeF(pointSize);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    // Keeps glyph positions the same on screen, printer and PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Latin runs of the CJK fonts otherwise get contextual digit forms that have no character
    // code, and PDF readers then lose those digits when text is copied or searched.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

int TextFlags(const TReportObject& o) {
    return int(o.Align) | (o.WordWrap ? Qt::TextWordWrap : 0);
}

void PaintItem(QPainter& p, const TPreparedItem& item, double dpi) {
    const double s = dpi / 25.4;
    const TReportObject& o = item.Object;
    const QRectF r(item.Rect.left() * s, item.Rect.top() * s, item.Rect.width() * s, item.Rect.height() * s);
    QPen pen(o.Color, std::max(1.0, o.FrameWidth * s));
    pen.setCapStyle(Qt::FlatCap);
    switch (o.Kind) {
    case TObjectKind::Line:
        p.setPen(pen);
        // A line runs along the longer side of its box.
        if (r.width() >= r.height()) p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
        else p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
        return;
    case TObjectKind::Rect:
        p.setPen(pen);
        p.setBrush(o.Fill.isValid() ? QBrush(o.Fill) : Qt::NoBrush);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        return;
    case TObjectKind::Picture: {
        QImage img = QImage::fromData(o.Picture);
        if (!img.isNull()) {
            const QSizeF fit = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.topLeft(), fit), img);
        }
        break;
    }
    case TObjectKind::Barcode:
        PaintBarcode(p, r, o.BarcodeType, o.Text);
        break;
    case TObjectKind::Text: {
        if (o.Fill.isValid()) p.fillRect(r, o.Fill);
        if (!o.Text.isEmpty()) {
            p.setPen(o.Color);
            const QRectF inner = r.adjusted(TextPaddingX * s, TextPaddingY * s, -TextPaddingX * s, -TextPaddingY * s);
            // A clipped 9,262.56 would read as 262.56.
            p.setFont(FittedFont(MakeFont(o.Font, o.Font.Size * dpi / p.device()->logicalDpiY()), o.Text,
                                 inner.width(), p.device()));
            p.drawText(inner, TextFlags(o), o.Text);
        }
        break;
    }
    }
    if (o.Frame) {
        p.setPen(pen);
        if (o.Frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
        if (o.Frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
        if (o.Frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
        if (o.Frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

}  // namespace

QFont FittedFont(const QFont& font, const QString& text, double width, QPaintDevice* device) {
    if (width <= 0 || std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) return font;
    const double wide = QFontMetricsF(font, device).horizontalAdvance(text);
    if (wide <= width) return font;
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * std::max(MinShrink, width / wide * 0.98));
    return smaller;
}

void PaintReportPage(QPainter& painter, const TPreparedPage& page, double dotsPerInch) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TPreparedBand& band : page.Bands)
        for (const TPreparedItem& item : band.Items) PaintItem(painter, item, dotsPerInch);
    painter.restore();
}

QImage ReportPageImage(const TPreparedPage& page, double dotsPerInch) {
    const double s = dotsPerInch / 25.4;
    QImage img(QSize(qRound(page.Width * s), qRound(page.Height * s)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    img.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    PaintReportPage(p, page, dotsPerInch);
    return img;
}

double TextHeight(const TReportObject& object, const QString& text, double width) {
    if (text.isEmpty()) return 0;
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        img.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
        return img;
    }();
    const double s = MeasureDpi / 25.4;
    QFontMetricsF fm(MakeFont(object.Font, object.Font.Size * MeasureDpi / device.logicalDpiY()), &device);
    const double inner = std::max(1.0, (width - 2 * TextPaddingX) * s);
    const QRectF box = fm.boundingRect(QRectF(0, 0, inner, 1e7), TextFlags(object), text);
    return box.height() / s + 2 * TextPaddingY;
}
