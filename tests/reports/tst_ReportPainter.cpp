/*
 * Checks FittedFont, which chooses the font a text should use in a cell of a given width on a 300
 * dpi device. An unbroken text that is too wide gets a smaller size, but never below 60% of the
 * original. Text that fits, text with spaces and a width of zero keep the original 9 points.
 */
#include "reports/TReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

// Amounts, codes and dates in a cell too narrow for them are drawn smaller, never cut.
TEST(ReportPainter, AWordWiderThanItsCellShrinksToFitWhileOtherTextKeepsItsFont) {
    QImage device(200, 200, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811); // 300 dpi, as the pages are measured
    device.setDotsPerMeterY(11811);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(9);
    const QString amount = QStringLiteral("9,262.56");
    // Cell widths are given as multiples of the amount's width at 9 points, so each case is sized
    // relative to how wide the amount prints.
    const double wide = QFontMetricsF(font, &device).horizontalAdvance(amount);
    struct Case {
        const char* what;
        QString text;
        double width;
        double expectedSize; // 0: smaller, and then it fits
    };
    const QList<Case> cases = {
        {"fits: unchanged", amount, wide * 1.5, 9},
        {"a little too wide: smaller", amount, wide * 0.8, 0},
        {"far too wide: no smaller than 60%", amount, wide * 0.3, 9 * 0.6},
        {"text with spaces wraps instead", QStringLiteral("上海 同福 超市"), wide * 0.3, 9},
        {"no room at all: unchanged", amount, 0, 9},
    };
    for (const Case& c : cases) {
        const QFont fitted = FittedFont(font, c.text, c.width, &device);
        if (c.expectedSize > 0) {
            EXPECT_DOUBLE_EQ(fitted.pointSizeF(), c.expectedSize) << c.what;
        } else {
            EXPECT_LT(fitted.pointSizeF(), 9) << c.what;
            EXPECT_LE(QFontMetricsF(fitted, &device).horizontalAdvance(c.text), c.width) << c.what;
        }
    }
}
