// Draws the splash picture splash.jpg (run once; the picture is kept in the repository):
//   cmake --build <build> --target make_splash && QT_QPA_PLATFORM=offscreen <build>/src/app/make_splash src/app/splash.jpg

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Draws a 480 by 240 picture and saves it as a JPEG at quality 90 to the first argument, or to
// splash.jpg in the working folder; the exit status is 1 only when saving fails.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash.jpg");
    // JPEG keeps no alpha, so an RGB32 image without transparency is enough.
    QImage image(480, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient runs diagonally from the top-left corner to the bottom-right corner of the
    // image.
    QLinearGradient sky(0, 0, 480, 240);
    sky.setColorAt(0, QColor(0x12, 0x3d, 0x6b));
    sky.setColorAt(1, QColor(0x1f, 0x7a, 0x8c));
    p.fillRect(image.rect(), sky);

    // Stacked parcels in a warehouse row, the trade of the firms the program serves.
    const QColor parcel(0xe8, 0xb9, 0x6a), edge(0x8a, 0x5a, 0x1e);
    // The bottom edge of the stacks: box row r starts at base - (r + 1) * 30 and is 26 high, so
    // row 0 spans 170 to 196 and leaves a 4 pixel gap above the next box.
    const int base = 200;
    // One stack height per column; the loop below reads exactly five entries.
    const int heights[] = {1, 2, 3, 2, 4};
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < heights[col]; ++row) {
            // Columns sit 34 apart and are 30 wide, so the five stacks cover x 290 to 456.
            const QRectF box(290 + col * 34, base - (row + 1) * 30, 30, 26);
            p.setPen(QPen(edge, 1.5));
            p.setBrush(parcel);
            p.drawRoundedRect(box, 2, 2);
            // A 9 pixel stroke down from the middle of each box's top edge.
            p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.top() + 9));
        }
    // A rising line over the parcels.
    QPainterPath trend;
    // The line starts left of the first stack and ends at 455,45, where the dot below is drawn.
    trend.moveTo(282, 150);
    trend.cubicTo(330, 140, 360, 110, 400, 95);
    trend.lineTo(455, 45);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 220), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(455, 45), 4.5, 4.5);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // A faint floor line one pixel under the stacks, 282 to 462.
    p.drawLine(282, base + 1, 462, base + 1);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("Noto Sans CJK SC"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QPointF(28, 92), QStringLiteral("TradeBook"));
    QFont subtitle(QStringLiteral("Noto Sans CJK SC"), 16);
    p.setFont(subtitle);
    p.drawText(QPointF(30, 128), QStringLiteral("商贸进销存 · 外贸版"));
    QFont small(QStringLiteral("Noto Sans CJK SC"), 9);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QPointF(30, 160), QStringLiteral("采购 · 销售 · 库存 · 成本 · 应收 · 应付"));
    // Painting is ended before the image is saved.
    p.end();
    return image.save(out, "JPG", 90) ? 0 : 1;
}
