/*
 * Paints every desktop icon in code onto a 48x48 transparent pixmap. DesktopIcon opens a QPainter
 * with antialiasing, hands it to the Draw function chosen by the icon number, ends painting and
 * wraps the pixmap in a QIcon. The helpers DrawSheet and DrawPerson leave their pen and brush set,
 * so their callers set their own afterwards. A new icon number needs both a Draw function and a
 * case in the switch.
 */
#include "ui/shell/TDesktopIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every coordinate below assumes this 48-pixel square; changing Size alone scales none of the
// drawings.
constexpr int Size = 48;

// A sheet of paper with a folded corner, the base of the document, report and ledger icons.
void DrawSheet(QPainter& p, const QColor& edge) {
    // The outline cuts the top-right corner from (32,4) to (40,12); the triangle drawn afterwards
    // fills that cut as the folded flap.
    QPainterPath sheet;
    sheet.moveTo(10, 4);
    sheet.lineTo(32, 4);
    sheet.lineTo(40, 12);
    sheet.lineTo(40, 44);
    sheet.lineTo(10, 44);
    sheet.closeSubpath();
    p.setPen(QPen(edge, 1.5));
    p.setBrush(QColor(0xfb, 0xfb, 0xf6));
    p.drawPath(sheet);
    p.setBrush(edge.lighter(160));
    p.drawPolygon(QPolygonF({QPointF(32, 4), QPointF(32, 12), QPointF(40, 12)}));
}

void DrawDocument(QPainter& p) {
    const QColor blue(0x2f, 0x6d, 0xb5);
    DrawSheet(p, blue);
    p.setPen(QPen(blue, 2));
    // y runs 18, 23, 28, 33, 38, giving five text lines; the last ends at x=26 instead of 35, like
    // a short final line.
    for (int y = 18; y <= 38; y += 5)
        p.drawLine(15, y, y == 38 ? 26 : 35, y);
}

void DrawReport(QPainter& p) {
    const QColor green(0x2e, 0x8b, 0x57);
    DrawSheet(p, green);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // Three bars stand on the same baseline y=40, with heights 12, 20 and 16.
    p.drawRect(15, 28, 5, 12);
    p.setBrush(QColor(0xe0, 0x8e, 0x1b));
    p.drawRect(22, 20, 5, 20);
    p.setBrush(QColor(0x2f, 0x6d, 0xb5));
    p.drawRect(29, 24, 5, 16);
}

void DrawLedger(QPainter& p) {
    const QColor brown(0x8b, 0x4a, 0x2b);
    p.setPen(QPen(brown.darker(130), 1.5));
    p.setBrush(brown);
    // A brown cover with a lighter page inset 6 pixels from the left and 5 from the top.
    p.drawRoundedRect(QRectF(8, 5, 32, 39), 3, 3);
    p.setBrush(QColor(0xfb, 0xfb, 0xf6));
    p.drawRect(QRectF(14, 10, 22, 29));
    p.setPen(QPen(brown, 1.5));
    // y=16, 22, 28, 34 give four ruled lines; one vertical line then splits the page into two
    // columns.
    for (int y = 16; y <= 34; y += 6)
        p.drawLine(17, y, 33, y);
    p.drawLine(25, 12, 25, 37);
}

void DrawSummary(QPainter& p) {
    const QRectF pie(6, 6, 36, 36);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(0x2f, 0x6d, 0xb5));
    // Qt angles are in sixteenths of a degree, counterclockwise from 3 o'clock. This slice starts
    // at 90° (12 o'clock) and sweeps 150° to 240°; the next starts there and sweeps 130° to 370°,
    // that is 10°.
    p.drawPie(pie, 90 * 16, 150 * 16);
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawPie(pie, 240 * 16, 130 * 16);
    p.setBrush(QColor(0xe0, 0x8e, 0x1b));
    // The last slice, 10° to 90°, completes the 360° but is shifted 3 pixels right and 2 up so it
    // stands out from the pie.
    p.drawPie(pie.translated(3, -2), 10 * 16, 80 * 16);
}

void DrawMasterData(QPainter& p) {
    const QColor teal(0x1f, 0x7a, 0x8c);
    p.setPen(QPen(teal.darker(130), 1.5));
    p.setBrush(QColor(0xe6, 0xf2, 0xf5));
    p.drawRoundedRect(QRectF(4, 10, 40, 30), 4, 4);
    p.setBrush(teal);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 15, 10, 10));
    // The upper half of a circle (0° to 180°) forms the shoulders under the head.
    p.drawPie(QRectF(7, 26, 16, 16), 0, 180 * 16);
    p.setPen(QPen(teal, 2));
    // y=18, 25, 32 give three lines beside the figure, like the text on a card.
    for (int y = 18; y <= 32; y += 7)
        p.drawLine(26, y, 39, y);
}

void DrawQuery(QPainter& p) {
    const QColor grey(0x44, 0x4c, 0x56);
    // A 4-pixel pen with round caps draws the handle. The lens is drawn afterwards, so it covers
    // the handle's inner end at (30,30).
    p.setPen(QPen(grey, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(30, 30, 42, 42);
    p.setPen(QPen(grey, 3));
    p.setBrush(QColor(0xcf, 0xe6, 0xfa));
    p.drawEllipse(QRectF(6, 6, 26, 26));
}

void DrawProcess(QPainter& p) {
    const QColor purple(0x6a, 0x4c, 0x9c);
    p.setPen(QPen(purple, 5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(10, 10, 28, 28);
    // Two 140° arcs, 30°–170° and 210°–350°, leave 40° gaps at the left and right of the ring. The
    // two triangles sit in these gaps as arrowheads.
    p.drawArc(ring, 30 * 16, 140 * 16);
    p.drawArc(ring, 210 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(purple);
    p.drawPolygon(QPolygonF({QPointF(6, 22), QPointF(16, 22), QPointF(11, 30)}));
    p.drawPolygon(QPolygonF({QPointF(32, 26), QPointF(42, 26), QPointF(37, 18)}));
}

void DrawCommission(QPainter& p) {
    const QColor gold(0xd4, 0xa0, 0x17);
    p.setPen(QPen(gold.darker(140), 1.5));
    p.setBrush(gold);
    // Two overlapping coins, the front one lighter. The four lines drawn on it form the same kind
    // of sign as in DrawBizhong.
    p.drawEllipse(QRectF(6, 14, 28, 28));
    p.setBrush(gold.lighter(120));
    p.drawEllipse(QRectF(14, 6, 28, 28));
    p.setPen(QPen(gold.darker(160), 2.5));
    p.drawLine(22, 14, 28, 21);
    p.drawLine(34, 14, 28, 21);
    p.drawLine(28, 21, 28, 28);
    p.drawLine(23, 22, 33, 22);
}

// The master-data strip: each list has its own picture.
void DrawPerson(QPainter& p, const QColor& colour, qreal x, qreal y, qreal scale) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The head is 10×scale pixels wide; the body is the top half of a 20×scale circle. For
    // example, scale 1.2 gives a 12-pixel head and a 24-pixel-wide body whose box starts 13.2
    // pixels below y.
    p.drawEllipse(QRectF(x + 5 * scale, y, 10 * scale, 10 * scale));
    p.drawPie(QRectF(x, y + 11 * scale, 20 * scale, 20 * scale), 0, 180 * 16);
}

void DrawClient(QPainter& p) {
    DrawPerson(p, QColor(0x1f, 0x7a, 0x8c), 4, 8, 1.2);
    p.setPen(QPen(QColor(0xe0, 0x8e, 0x1b), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(30, 22, 44, 22); // a price tag's string
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0x8e, 0x1b));
    // The tag is a rectangle whose left side ends in a point at (28,33).
    p.drawPolygon(QPolygonF({QPointF(32, 26), QPointF(44, 26), QPointF(44, 40), QPointF(32, 40), QPointF(28, 33)}));
}

void DrawSupplier(QPainter& p) {
    const QColor red(0xb5, 0x3a, 0x2f);
    p.setPen(QPen(red.darker(130), 1.5));
    p.setBrush(red);
    p.drawRect(QRectF(3, 14, 26, 20)); // the truck's box
    p.setBrush(QColor(0xcf, 0xe6, 0xfa));
    // The cab slopes from (39,20) down to (45,28) like a windscreen.
    p.drawPolygon(QPolygonF({QPointF(30, 20), QPointF(39, 20), QPointF(45, 28), QPointF(45, 34), QPointF(30, 34)}));
    p.setBrush(QColor(0x44, 0x4c, 0x56));
    p.drawEllipse(QRectF(7, 31, 9, 9));
    p.drawEllipse(QRectF(33, 31, 9, 9));
}

void DrawWare(QPainter& p) {
    const QColor brown(0xb0, 0x7d, 0x3b);
    p.setPen(QPen(brown.darker(140), 1.5));
    p.setBrush(brown.lighter(130));
    // Three faces of a box: the light top diamond, then the left side and the darker right side,
    // which share the edge from (24,22) to (24,44).
    p.drawPolygon(QPolygonF({QPointF(24, 4), QPointF(44, 13), QPointF(24, 22), QPointF(4, 13)}));
    p.setBrush(brown);
    p.drawPolygon(QPolygonF({QPointF(4, 13), QPointF(24, 22), QPointF(24, 44), QPointF(4, 35)}));
    p.setBrush(brown.darker(115));
    p.drawPolygon(QPolygonF({QPointF(44, 13), QPointF(24, 22), QPointF(24, 44), QPointF(44, 35)}));
}

void DrawEmployee(QPainter& p) {
    const QColor navy(0x2f, 0x4d, 0x7a);
    p.setPen(QPen(navy, 1.5));
    p.setBrush(QColor(0xe6, 0xec, 0xf5));
    p.drawRoundedRect(QRectF(8, 4, 32, 40), 4, 4); // a name badge
    // The figure at scale 1.0, with a name line drawn below it.
    DrawPerson(p, navy, 14, 10, 1.0);
    p.setPen(QPen(navy, 2));
    p.drawLine(14, 38, 34, 38);
}

void DrawHouse(QPainter& p) {
    const QColor slate(0x55, 0x6b, 0x2f);
    p.setPen(QPen(slate.darker(140), 1.5));
    p.setBrush(QColor(0xc0, 0x3b, 0x2b));
    p.drawPolygon(QPolygonF({QPointF(2, 20), QPointF(24, 5), QPointF(46, 20)}));
    p.setBrush(slate.lighter(150));
    // The roof is drawn first; the wall's top edge at y=20 lies along the roof's base.
    p.drawRect(QRectF(7, 20, 34, 24));
    p.setBrush(slate);
    p.drawRect(QRectF(17, 28, 14, 16)); // the door
}

void DrawBank(QPainter& p) {
    const QColor grey(0x5a, 0x62, 0x6e);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    p.drawPolygon(QPolygonF({QPointF(4, 16), QPointF(24, 4), QPointF(44, 16)}));
    p.drawRect(QRectF(4, 38, 40, 5));
    // x=8, 17, 26, 35 give four columns between the roof and the base step.
    for (int x = 8; x <= 36; x += 9) p.drawRect(QRectF(x, 18, 5, 18));
}

void DrawBizhong(QPainter& p) {
    const QColor gold(0xd4, 0xa0, 0x17);
    p.setPen(QPen(gold.darker(140), 1.5));
    p.setBrush(gold);
    p.drawEllipse(QRectF(4, 4, 40, 40));
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(16, 12, 24, 24); // the yuan sign
    p.drawLine(32, 12, 24, 24);
    p.drawLine(24, 24, 24, 38);
    p.drawLine(16, 26, 32, 26);
    p.drawLine(16, 32, 32, 32);
}

} // namespace

QIcon DesktopIcon(int index) {
    QPixmap picture(Size, Size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // 1 has no case. It falls to default along with any other unlisted number, negative or above
    // 14, so all of them get the document picture.
    switch (index) {
    case 0:
        DrawProcess(p);
        break;
    case 2:
        DrawReport(p);
        break;
    case 3:
        DrawLedger(p);
        break;
    case 4:
        DrawSummary(p);
        break;
    case 5:
        DrawMasterData(p);
        break;
    case 6:
        DrawQuery(p);
        break;
    case 7:
        DrawCommission(p);
        break;
    case 8:
        DrawClient(p);
        break;
    case 9:
        DrawSupplier(p);
        break;
    case 10:
        DrawWare(p);
        break;
    case 11:
        DrawEmployee(p);
        break;
    case 12:
        DrawHouse(p);
        break;
    case 13:
        DrawBank(p);
        break;
    case 14:
        DrawBizhong(p);
        break;
    default:
        DrawDocument(p);
        break;
    }
    // Painting is ended before the pixmap goes to QIcon, so the icon gets the finished picture.
    p.end();
    return QIcon(picture);
}
