/*
 * Draws one page of a report template it does not own and edits it in place with the mouse, the
 * keys and drops. The template is measured in millimetres. The canvas places each band below a
 * caption strip, at Origin plus millimetres times Scale(), stacked in band order. The selection is
 * a list of band and object index pairs with m_band as the current band. mousePressEvent chooses a
 * drag mode and snapshots the selected objects. mouseMoveEvent reapplies the total pointer offset
 * to that snapshot. mouseReleaseEvent finishes the gesture and emits edited at most once.
 */
#include "ui/reports/TReportDesignCanvas.h"

#include "reports/TReportPainter.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>

namespace {
constexpr double Origin = 16;        // page offset on the canvas, pixels
constexpr double CaptionHeight = 16; // band caption strip, pixels
constexpr double Handle = 6;         // size of the resize handle, pixels
const QColor Selected(0x20, 0x70, 0xE0);
}  // namespace

TReportDesignCanvas::TReportDesignCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("DesignCanvas");
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TReportDesignCanvas::SetTemplate(TReportTemplate* report, int page) {
    m_template = report;
    // A missing template or an out-of-range page falls back to 0. For example, page 3 of a
    // two-page template shows page 0.
    m_page = report && page >= 0 && page < report->Pages.size() ? page : 0;
    m_band = -1;
    m_selection.clear();
    updateGeometry();
    // sizeHint depends on the page and the zoom, so the widget is resized to it whenever either
    // changes.
    resize(sizeHint());
    update();
}

TReportPage* TReportDesignCanvas::Page() const {
    return m_template && m_page < m_template->Pages.size() ? &m_template->Pages[m_page] : nullptr;
}

// logicalDpiX is pixels per inch and 25.4 is millimetres per inch. At 96 dpi and zoom 1 this gives
// about 3.78 px per mm, so a 210 mm sheet is about 794 px wide.
double TReportDesignCanvas::Scale() const { return m_zoom * logicalDpiX() / 25.4; }

void TReportDesignCanvas::SetZoom(double zoom) {
    // The zoom is rounded to two decimals, then clamped to 0.5–2. For example, 1.234 becomes 1.23
    // and 2.4 becomes 2. A wheel step past a limit therefore ends equal to m_zoom and emits
    // nothing.
    zoom = std::clamp(std::round(zoom * 100) / 100, MinZoom, MaxZoom);
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    resize(sizeHint());
    update();
    Q_EMIT zoomChanged(m_zoom);
}

int TReportDesignCanvas::SelectedObject() const {
    // A rubber band can select across bands, so the first item may lie outside m_band, which
    // yields -1 here.
    return !m_selection.isEmpty() && m_selection.first().Band == m_band ? m_selection.first().Object : -1;
}

void TReportDesignCanvas::Select(int band, int object) {
    SetSelection(band, object >= 0 ? QList<TDesignItem>{{band, object}} : QList<TDesignItem>{});
}

void TReportDesignCanvas::SetSelection(int band, const QList<TDesignItem>& objects) {
    m_band = band;
    m_selection.clear();
    for (const TDesignItem& i : objects)
        if (ObjectOf(i) && !m_selection.contains(i)) m_selection << i;
    update();
    Q_EMIT selectionChanged();
}

TReportObject* TReportDesignCanvas::ObjectOf(const TDesignItem& item) const {
    TReportPage* page = Page();
    if (!page || item.Band < 0 || item.Band >= page->Bands.size()) return nullptr;
    auto& objects = page->Bands[item.Band].Objects;
    return item.Object >= 0 && item.Object < objects.size() ? &objects[item.Object] : nullptr;
}

QRectF TReportDesignCanvas::BandRect(int band) const {
    const TReportPage* page = Page();
    if (!page || band < 0 || band >= page->Bands.size()) return {};
    const double s = Scale();
    double y = Origin + page->TopMargin * s;
    // Each earlier band adds its caption strip and its height. With Scale 4, a top margin of 10 mm
    // and band 0 at 20 mm high, band 0 starts at 16+40+16=72 px and band 1 at 72+80+16=168 px.
    for (int i = 0; i < band; ++i) y += CaptionHeight + page->Bands[i].Height * s;
    y += CaptionHeight;
    return QRectF(Origin + page->LeftMargin * s, y, (page->PaperWidth() - page->LeftMargin - page->RightMargin) * s,
                  page->Bands[band].Height * s);
}

QRectF TReportDesignCanvas::ObjectRect(int band, int object) const {
    const TReportObject* o = ObjectOf({band, object});
    if (!o) return {};
    const QRectF b = BandRect(band);
    const double s = Scale();
    // The 2 px floor keeps zero-height lines visible and hittable.
    return QRectF(b.left() + o->Left * s, b.top() + o->Top * s, std::max(o->Width * s, 2.0), std::max(o->Height * s, 2.0));
}

QSize TReportDesignCanvas::sizeHint() const {
    const TReportPage* page = Page();
    if (!page) return {400, 300};
    const double s = Scale();
    double h = page->TopMargin * s + page->BottomMargin * s;
    for (const TReportBand& b : page->Bands) h += CaptionHeight + b.Height * s;
    // The sheet is the paper with the designer's caption strips added.
    h = std::max(h, page->PaperHeight() * s + page->Bands.size() * CaptionHeight);
    return QSize(int(page->PaperWidth() * s + 2 * Origin), int(h + 2 * Origin));
}

void TReportDesignCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().dark());
    const TReportPage* page = Page();
    if (!page) return;
    const double s = Scale();
    const double width = page->PaperWidth() * s;
    // The caption strips are added to the paper so the white sheet matches the sizeHint floor.
    const double paperBottom = Origin + page->PaperHeight() * s + page->Bands.size() * CaptionHeight;
    const double contentBottom = sizeHint().height() - Origin;
    p.fillRect(QRectF(Origin, Origin, width, paperBottom - Origin), Qt::white);
    // What does not fit the paper is tinted: it moves to another sheet when printed.
    if (contentBottom > paperBottom + 1)
        p.fillRect(QRectF(Origin, paperBottom, width, contentBottom - paperBottom), QColor(0xF6, 0xE4, 0xE4));
    p.setPen(QPen(QColor(0xD8, 0xDC, 0xE0), 1, Qt::DotLine));
    p.drawRect(QRectF(Origin + page->LeftMargin * s, Origin + page->TopMargin * s,
                      (page->PaperWidth() - page->LeftMargin - page->RightMargin) * s,
                      paperBottom - Origin - (page->TopMargin + page->BottomMargin) * s));
    QFont captionFont = font();
    captionFont.setPointSizeF(8);
    // Objects as they print, texts unexpanded, so the designer reads like the page.
    for (int bi = 0; bi < page->Bands.size(); ++bi) {
        const TReportBand& band = page->Bands[bi];
        const QRectF r = BandRect(bi);
        const QRectF caption(r.left(), r.top() - CaptionHeight, r.width(), CaptionHeight);
        p.fillRect(caption, bi == m_band ? QColor(0xB8, 0xD4, 0xF0) : QColor(0xE4, 0xEA, 0xF2));
        p.setPen(QColor(0x40, 0x50, 0x60));
        p.setFont(captionFont);
        QString text = BandKindCaption(band.Kind);
        if (!band.DataSet.isEmpty()) text += QStringLiteral(": ") + band.DataSet;
        if (!band.Condition.isEmpty()) text += QStringLiteral("  [") + band.Condition + "]";
        if (band.AutoColumns) text += QStringLiteral("  (自动列)");
        if (band.AutoForm) text += QStringLiteral("  (自动表单)");
        if (band.Stretch) text += QStringLiteral("  (伸展)");
        p.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        p.setPen(QPen(QColor(0xC0, 0xC8, 0xD0), 1, Qt::DotLine));
        p.drawRect(r);
        // Each object becomes a one-item band entry so PaintReportPage draws it at its own Left
        // and Top. The painter is translated to the band's top-left and clipped to the band, so
        // nothing spills across captions.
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
    }
    p.setBrush(Qt::NoBrush);
    for (const TDesignItem& item : m_selection) {
        const QRectF o = ObjectRect(item.Band, item.Object);
        // The first item is drawn solid because it is the alignment reference. The
        // single-selection handle matches the only case mousePressEvent tests for resizing.
        p.setPen(QPen(Selected, 1, item == m_selection.first() ? Qt::SolidLine : Qt::DashLine));
        p.drawRect(o);
        if (m_selection.size() == 1)
            p.fillRect(QRectF(o.right() - Handle / 2, o.bottom() - Handle / 2, Handle, Handle), Selected);
    }
    if (m_drag == Drag::Rubber && m_moved) {
        p.setPen(QPen(Selected, 1, Qt::DashLine));
        p.fillRect(QRectF(m_pressPos, m_dragPos).normalized(), QColor(0x20, 0x70, 0xE0, 0x20));
        p.drawRect(QRectF(m_pressPos, m_dragPos).normalized());
    }
}

int TReportDesignCanvas::BandAt(const QPointF& pos) const {
    const TReportPage* page = Page();
    if (!page) return -1;
    for (int i = 0; i < page->Bands.size(); ++i) {
        // The area is widened up over the caption and 3 px below, so the height-drag zone at the
        // bottom edge still finds this band.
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
    if (!Page() || e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = e->position();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    m_drag = Drag::None;
    m_moved = false;
    m_pressPos = m_dragPos = pos;
    m_pressObjects.clear();
    // the handle of the one selected object first, then objects from the top
    if (!shift && m_selection.size() == 1) {
        const QRectF o = ObjectRect(m_selection[0].Band, m_selection[0].Object);
        // The hit square is 12 px centred on the corner, twice the drawn handle, so the handle is
        // easy to grab.
        if (QRectF(o.right() - Handle, o.bottom() - Handle, Handle * 2, Handle * 2).contains(pos)) {
            m_drag = Drag::Resize;
            // The snapshot lets mouseMoveEvent compute size from the size at press, not from the
            // size it last set.
            m_pressObjects << *ObjectOf(m_selection[0]);
            return;
        }
    }
    const auto& bands = Page()->Bands;
    // The search runs from the last band and last object backwards, so among overlapping objects
    // the one painted last wins.
    for (int bi = int(bands.size()) - 1; bi >= 0; --bi) {
        for (int oi = int(bands[bi].Objects.size()) - 1; oi >= 0; --oi) {
            // There is 2 px of slack on each side so thin lines can be clicked.
            if (!ObjectRect(bi, oi).adjusted(-2, -2, 2, 2).contains(pos)) continue;
            const TDesignItem hit{bi, oi};
            m_band = bi;
            if (shift) {   // Shift+click adds the object or takes it out
                // A Shift click leaves m_drag at None, so the mouse moves that follow change
                // nothing.
                if (!m_selection.removeOne(hit)) m_selection << hit;
            } else {
                // Clicking an object that is already part of a multi-selection keeps the whole
                // selection, so the group is dragged together.
                if (!m_selection.contains(hit)) m_selection = {hit};
                m_drag = Drag::Move;
                // m_pressObjects is kept parallel to m_selection by index, and mouseMoveEvent
                // relies on that.
                for (const TDesignItem& i : m_selection) m_pressObjects << *ObjectOf(i);
            }
            update();
            Q_EMIT selectionChanged();
            return;
        }
    }
    // An empty place: its band, and a rubber band from there.
    m_band = BandAt(pos);
    if (!shift) m_selection.clear();
    // Within 3 px of a band's bottom edge, the press drags the band's height instead of starting a
    // rubber band.
    if (m_band >= 0 && std::abs(pos.y() - BandRect(m_band).bottom()) <= 3) {
        m_drag = Drag::BandHeight;
        m_pressHeight = bands[m_band].Height;
    } else {
        m_drag = Drag::Rubber;
    }
    update();
    Q_EMIT selectionChanged();
}

void TReportDesignCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (m_drag == Drag::None || !(e->buttons() & Qt::LeftButton)) return;
    m_dragPos = e->position();
    const QPointF d = (m_dragPos - m_pressPos) / Scale();
    // Nothing changes until the pointer has travelled one grid step in either direction, so a
    // plain click edits nothing. At about 3.78 px per mm, that is roughly 1.9 px.
    if (!m_moved && std::abs(d.x()) < GridStep && std::abs(d.y()) < GridStep) return;
    m_moved = true;
    switch (m_drag) {
    case Drag::BandHeight:
        // The height has a 2 mm floor, and the widget is resized because sizeHint grows with the
        // band heights.
        Page()->Bands[m_band].Height = std::max(2.0, Snap(m_pressHeight + d.y()));
        resize(sizeHint());
        break;
    case Drag::Move:
        // Tops may leave the band for now: where the mouse lets go decides the band.
        for (int i = 0; i < m_selection.size(); ++i) {
            TReportObject& o = *ObjectOf(m_selection[i]);
            // Positions come from the press snapshot plus the total offset, so snapping never
            // accumulates. For example, Left 10.2 plus 3.1 snaps from 13.3 to 13.5.
            o.Left = std::max(0.0, Snap(m_pressObjects[i].Left + d.x()));
            o.Top = Snap(m_pressObjects[i].Top + d.y());
        }
        break;
    case Drag::Resize: {
        TReportObject& o = *ObjectOf(m_selection[0]);
        o.Width = std::max(1.0, Snap(m_pressObjects[0].Width + d.x()));
        // Only lines may have zero height.
        o.Height = std::max(o.Kind == TObjectKind::Line ? 0.0 : 1.0, Snap(m_pressObjects[0].Height + d.y()));
        break;
    }
    default: break;
    }
    update();
}

void TReportDesignCanvas::DropSelectionInto(int band) {
    // The objects keep their place on the page: their tops are measured from the new band.
    auto items = m_selection;
    // The sort is descending so takeAt never shifts an index not yet taken. Prepending restores
    // the original order in taken.
    std::sort(items.begin(), items.end(), [](const TDesignItem& a, const TDesignItem& b) {
        return a.Band != b.Band ? a.Band > b.Band : a.Object > b.Object;
    });
    const double s = Scale();
    const double top = BandRect(band).top();
    QList<TReportObject> taken;
    for (const TDesignItem& i : items) {
        // The absolute canvas y is read before takeAt removes the object. With s=4, an old band
        // top of 100 px and Top 5, y is 120. A new band top of 60 then gives (120-60)/4 = 15 mm.
        const double y = BandRect(i.Band).top() + ObjectOf(i)->Top * s;
        TReportObject o = Page()->Bands[i.Band].Objects.takeAt(i.Object);
        o.Top = std::max(0.0, Snap((y - top) / s));
        taken.prepend(o);
    }
    QList<TDesignItem> moved;
    auto& objects = Page()->Bands[band].Objects;
    for (const TReportObject& o : taken) {
        // The objects are appended to the target band, so their new indexes follow its existing
        // objects.
        moved << TDesignItem{band, int(objects.size())};
        objects << o;
    }
    m_band = band;
    m_selection = moved;
}

void TReportDesignCanvas::mouseReleaseEvent(QMouseEvent* e) {
    const Drag drag = m_drag;
    // Cleared first, so no later move applies even when the release returns early. A click without
    // movement emits nothing here; the press already signalled its selection change.
    m_drag = Drag::None;
    if (!m_moved) return;
    QString what;
    if (drag == Drag::Move) {
        const int target = BandAt(e->position());
        // m_band is the band of the pressed object. Dropping over the same band, or over no band,
        // keeps the objects where they are.
        if (target >= 0 && target != m_band) {
            DropSelectionInto(target);
            what = QStringLiteral("移到其他区域");
        } else {
            // Tops were allowed to go negative during the move and are only clamped now.
            for (const TDesignItem& i : m_selection) ObjectOf(i)->Top = std::max(0.0, ObjectOf(i)->Top);
            what = QStringLiteral("移动");
        }
    } else if (drag == Drag::Resize) {
        what = QStringLiteral("改变大小");
    } else if (drag == Drag::BandHeight) {
        what = QStringLiteral("区域高度");
    } else if (drag == Drag::Rubber) {
        // The rubber band adds every object it touches in any band to what the press left:
        // nothing, or the prior selection under Shift.
        const QRectF area = QRectF(m_pressPos, m_dragPos).normalized();
        for (int bi = 0; bi < Page()->Bands.size(); ++bi)
            for (int oi = 0; oi < Page()->Bands[bi].Objects.size(); ++oi)
                if (area.intersects(ObjectRect(bi, oi)) && !m_selection.contains(TDesignItem{bi, oi})) m_selection << TDesignItem{bi, oi};
        if (!m_selection.isEmpty() && m_band != m_selection.first().Band) m_band = m_selection.first().Band;
    }
    update();
    if (!what.isEmpty()) Q_EMIT edited(what);
    Q_EMIT selectionChanged();
}

void TReportDesignCanvas::keyPressEvent(QKeyEvent* e) {
    QPointF step;
    switch (e->key()) {
    case Qt::Key_Left: step = {-GridStep, 0}; break;
    case Qt::Key_Right: step = {GridStep, 0}; break;
    case Qt::Key_Up: step = {0, -GridStep}; break;
    case Qt::Key_Down: step = {0, GridStep}; break;
    default: QWidget::keyPressEvent(e); return;
    }
    // Only Shift and the keypad flag are accepted, so arrow keys with Ctrl or Alt go to the base
    // class unchanged.
    if (m_selection.isEmpty() || (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Shift and an arrow resize, an arrow alone moves.
    const bool resize = e->modifiers() & Qt::ShiftModifier;
    for (const TDesignItem& i : m_selection) {
        TReportObject& o = *ObjectOf(i);
        if (resize) {
            // Key steps add exactly one GridStep without snapping, so off-grid values stay
            // off-grid.
            o.Width = std::max(1.0, o.Width + step.x());
            o.Height = std::max(o.Kind == TObjectKind::Line ? 0.0 : 1.0, o.Height + step.y());
        } else {
            o.Left = std::max(0.0, o.Left + step.x());
            o.Top = std::max(0.0, o.Top + step.y());
        }
    }
    update();
    Q_EMIT edited(resize ? QStringLiteral("改变大小") : QStringLiteral("移动"));
    Q_EMIT selectionChanged();
}

bool TReportDesignCanvas::focusNextPrevChild(bool next) {
    QList<TDesignItem> all;
    if (const TReportPage* page = Page())
        for (int b = 0; b < page->Bands.size(); ++b)
            for (int o = 0; o < page->Bands[b].Objects.size(); ++o) all << TDesignItem{b, o};
    // indexOf returns -1 when the first selected item is missing, which then behaves as no
    // selection.
    const int current = m_selection.isEmpty() ? -1 : int(all.indexOf(m_selection.first()));
    // With nothing selected, Tab goes to the first object and Shift+Tab to the last. Stepping past
    // either end hands focus to the base class, which leaves the page.
    const int at = next ? current + 1 : current < 0 ? int(all.size()) - 1 : current - 1;
    if (at < 0 || at >= all.size()) return QWidget::focusNextPrevChild(next);
    Select(all[at].Band, all[at].Object);
    return true;
}

void TReportDesignCanvas::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();   // the scroll area scrolls
        return;
    }
    // One wheel notch is 120 units. A delta of 240 zooms by +0.2, while touchpad deltas under 120
    // give 0 and are ignored.
    const int steps = e->angleDelta().y() / 120;
    if (steps) SetZoom(m_zoom + 0.1 * steps);
    e->accept();
}

void TReportDesignCanvas::dragEnterEvent(QDragEnterEvent* e) {
    // Drags from any tree widget are accepted here. dropEvent reads the text from the tree's
    // current item.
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
    // The item's UserRole holds the expression text the field list stores. A tree with no current
    // item falls back to the mime text.
    if (auto* tree = qobject_cast<QTreeWidget*>(e->source()); tree && tree->currentItem())
        text = tree->currentItem()->data(0, Qt::UserRole).toString();
    else
        text = e->mimeData()->text();
    if (text.isEmpty()) return;
    const QPointF mm = ToBandMm(band, e->position());
    // The drop point is converted to millimetres inside the band, clamped to zero and snapped. For
    // example, 12.3 mm becomes 12.5.
    Q_EMIT fieldDropped(band, text, QPointF(Snap(std::max(0.0, mm.x())), Snap(std::max(0.0, mm.y()))));
    e->acceptProposedAction();
}
