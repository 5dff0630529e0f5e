#include "ui/reports/TReportDesignCanvas.h"

#include "reports/TReportPainter.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

namespace {
constexpr double Origin = 16;        // page offset on the canvas, pixels
constexpr double CaptionHeight = 16; // band caption strip, pixels
constexpr double Handle = 6;         // size of the resize handle, pixels
}  // namespace

TReportDesignCanvas::TReportDesignCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("DesignCanvas");
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void TReportDesignCanvas::SetTemplate(TReportTemplate* report) {
    m_template = report;
    m_band = m_object = -1;
    updateGeometry();
    resize(sizeHint());
    update();
}

TReportPage* TReportDesignCanvas::Page() const {
    return m_template && !m_template->Pages.isEmpty() ? &m_template->Pages[0] : nullptr;
}

double TReportDesignCanvas::Scale() const { return m_zoom * logicalDpiX() / 25.4; }

void TReportDesignCanvas::SetZoom(double zoom) {
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

void TReportDesignCanvas::Select(int band, int object) {
    m_band = band;
    m_object = object;
    update();
    Q_EMIT selectionChanged();
}

QRectF TReportDesignCanvas::BandRect(int band) const {
    const TReportPage* page = Page();
    if (!page || band < 0 || band >= page->Bands.size()) return {};
    const double s = Scale();
    double y = Origin + page->TopMargin * s;
    for (int i = 0; i < band; ++i) y += CaptionHeight + page->Bands[i].Height * s;
    y += CaptionHeight;
    return QRectF(Origin + page->LeftMargin * s, y, (page->PaperWidth() - page->LeftMargin - page->RightMargin) * s,
                  page->Bands[band].Height * s);
}

QRectF TReportDesignCanvas::ObjectRect(int band, int object) const {
    const QRectF b = BandRect(band);
    const TReportObject& o = Page()->Bands[band].Objects[object];
    const double s = Scale();
    return QRectF(b.left() + o.Left * s, b.top() + o.Top * s, std::max(o.Width * s, 2.0), std::max(o.Height * s, 2.0));
}

QSize TReportDesignCanvas::sizeHint() const {
    const TReportPage* page = Page();
    if (!page) return {400, 300};
    const double s = Scale();
    double h = page->TopMargin * s + page->BottomMargin * s;
    for (const TReportBand& b : page->Bands) h += CaptionHeight + b.Height * s;
    h = std::max(h, page->PaperHeight() * s);
    return QSize(int(page->PaperWidth() * s + 2 * Origin), int(h + 2 * Origin));
}

void TReportDesignCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().dark());
    const TReportPage* page = Page();
    if (!page) return;
    const double s = Scale();
    const QSize hint = sizeHint();
    p.fillRect(QRectF(Origin, Origin, page->PaperWidth() * s, hint.height() - 2 * Origin), Qt::white);
    // Objects as they print, texts unexpanded, so the designer reads like the page.
    for (int bi = 0; bi < page->Bands.size(); ++bi) {
        const TReportBand& band = page->Bands[bi];
        const QRectF r = BandRect(bi);
        const QRectF caption(r.left(), r.top() - CaptionHeight, r.width(), CaptionHeight);
        p.fillRect(caption, bi == m_band && m_object < 0 ? QColor(0xB8, 0xD4, 0xF0) : QColor(0xE4, 0xEA, 0xF2));
        p.setPen(QColor(0x40, 0x50, 0x60));
        QFont f = font();
        f.setPointSizeF(8);
        p.setFont(f);
        QString text = BandKindCaption(band.Kind);
        if (!band.DataSet.isEmpty()) text += QStringLiteral(": ") + band.DataSet;
        if (!band.Condition.isEmpty()) text += QStringLiteral("  [") + band.Condition + "]";
        if (band.AutoColumns) text += QStringLiteral("  (自动列)");
        if (band.AutoForm) text += QStringLiteral("  (自动表单)");
        p.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        p.setPen(QPen(QColor(0xC0, 0xC8, 0xD0), 1, Qt::DotLine));
        p.drawRect(r);
        TPreparedPage one;
        one.Width = page->PaperWidth();
        for (const TReportObject& o : band.Objects) {
            TPreparedItem item{o, QRectF(o.Left, o.Top, o.Width, o.Height), {}};
            one.Bands.append({band.Kind, 0, band.Height, {item}});
        }
        p.save();
        p.translate(r.topLeft());
        p.setClipRect(QRectF(0, 0, r.width(), r.height()));
        PaintReportPage(p, one, logicalDpiX() * m_zoom);
        p.restore();
        if (bi == m_band && m_object >= 0 && m_object < band.Objects.size()) {
            const QRectF o = ObjectRect(bi, m_object);
            p.setPen(QPen(QColor(0x20, 0x70, 0xE0), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(o);
            p.fillRect(QRectF(o.right() - Handle / 2, o.bottom() - Handle / 2, Handle, Handle), QColor(0x20, 0x70, 0xE0));
        }
    }
}

int TReportDesignCanvas::BandAt(const QPointF& pos) const {
    const TReportPage* page = Page();
    if (!page) return -1;
    for (int i = 0; i < page->Bands.size(); ++i) {
        const QRectF r = BandRect(i).adjusted(0, -CaptionHeight, 0, 3);
        if (r.contains(pos)) return i;
    }
    return -1;
}

QPointF TReportDesignCanvas::ToBandMm(int band, const QPointF& pos) const {
    const QRectF r = BandRect(band);
    return (pos - r.topLeft()) / Scale();
}

void TReportDesignCanvas::mousePressEvent(QMouseEvent* e) {
    if (!Page()) return;
    const QPointF pos = e->position();
    m_drag = Drag::None;
    m_moved = false;
    m_pressPos = pos;
    // the selected object's handle first, then objects from the top
    if (m_band >= 0 && m_object >= 0 && m_object < Page()->Bands[m_band].Objects.size()) {
        const QRectF o = ObjectRect(m_band, m_object);
        if (QRectF(o.right() - Handle, o.bottom() - Handle, Handle * 2, Handle * 2).contains(pos)) {
            m_drag = Drag::Resize;
            m_pressObject = Page()->Bands[m_band].Objects[m_object];
            return;
        }
    }
    for (int bi = int(Page()->Bands.size()) - 1; bi >= 0; --bi) {
        const auto& objects = Page()->Bands[bi].Objects;
        for (int oi = int(objects.size()) - 1; oi >= 0; --oi) {
            if (ObjectRect(bi, oi).adjusted(-2, -2, 2, 2).contains(pos)) {
                Select(bi, oi);
                m_drag = Drag::Move;
                m_pressObject = objects[oi];
                return;
            }
        }
    }
    const int band = BandAt(pos);
    Select(band, -1);
    if (band >= 0 && std::abs(pos.y() - BandRect(band).bottom()) <= 3) {
        m_drag = Drag::BandHeight;
        m_pressHeight = Page()->Bands[band].Height;
    }
}

void TReportDesignCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (m_drag == Drag::None || !(e->buttons() & Qt::LeftButton)) return;
    const QPointF d = (e->position() - m_pressPos) / Scale();
    if (!m_moved && std::abs(d.x()) < 0.5 && std::abs(d.y()) < 0.5) return;
    m_moved = true;
    TReportBand& band = Page()->Bands[m_band];
    if (m_drag == Drag::BandHeight) {
        band.Height = std::max(2.0, Snap(m_pressHeight + d.y()));
        resize(sizeHint());
    } else {
        TReportObject& o = band.Objects[m_object];
        if (m_drag == Drag::Move) {
            o.Left = std::max(0.0, Snap(m_pressObject.Left + d.x()));
            o.Top = std::max(0.0, Snap(m_pressObject.Top + d.y()));
        } else {
            o.Width = std::max(1.0, Snap(m_pressObject.Width + d.x()));
            o.Height = std::max(o.Kind == TObjectKind::Line ? 0.0 : 1.0, Snap(m_pressObject.Height + d.y()));
        }
    }
    update();
}

void TReportDesignCanvas::mouseReleaseEvent(QMouseEvent*) {
    if (m_drag != Drag::None && m_moved) {
        Q_EMIT edited();
        Q_EMIT selectionChanged();
    }
    m_drag = Drag::None;
}

void TReportDesignCanvas::dragEnterEvent(QDragEnterEvent* e) {
    if (qobject_cast<QTreeWidget*>(e->source()) || e->mimeData()->hasText()) e->acceptProposedAction();
}

void TReportDesignCanvas::dragMoveEvent(QDragMoveEvent* e) {
    if (BandAt(e->position()) >= 0) e->acceptProposedAction();
    else e->ignore();
}

void TReportDesignCanvas::dropEvent(QDropEvent* e) {
    const int band = BandAt(e->position());
    if (band < 0) return;
    QString text;
    if (auto* tree = qobject_cast<QTreeWidget*>(e->source()); tree && tree->currentItem())
        text = tree->currentItem()->data(0, Qt::UserRole).toString();
    else
        text = e->mimeData()->text();
    if (text.isEmpty()) return;
    const QPointF mm = ToBandMm(band, e->position());
    Q_EMIT fieldDropped(band, text, QPointF(Snap(std::max(0.0, mm.x())), Snap(std::max(0.0, mm.y()))));
    e->acceptProposedAction();
}
