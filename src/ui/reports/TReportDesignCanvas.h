#pragma once
// The page of the report designer: bands stacked with their captions and the objects on them.
// Objects are selected, moved and resized with the mouse; band heights by dragging their lower
// edge; data fields dropped from the field list become text objects.

#include "reports/TReportTemplate.h"

#include <QWidget>

class TReportDesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TReportDesignCanvas(QWidget* parent = nullptr);

    // The template shown and edited (not owned).
    void SetTemplate(TReportTemplate* report);
    // Band index and object index (-1: the band itself); band -1: nothing.
    int SelectedBand() const { return m_band; }
    int SelectedObject() const { return m_object; }
    void Select(int band, int object);
    void SetZoom(double zoom);

    // Pixels of a millimetre at the current zoom.
    double Scale() const;
    // Where a band's area starts on the canvas, in pixels; -1 when out of range.
    QRectF BandRect(int band) const;
    QRectF ObjectRect(int band, int object) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged();
    // The template was changed by the mouse or a drop (once per gesture).
    void edited();
    // A field dropped on a band: expression text and position in millimetres inside the band.
    void fieldDropped(int band, const QString& text, QPointF position);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    TReportPage* Page() const;
    int BandAt(const QPointF& p) const;
    QPointF ToBandMm(int band, const QPointF& p) const;
    static double Snap(double mm) { return std::round(mm * 2) / 2; }

    TReportTemplate* m_template = nullptr;
    int m_band = -1, m_object = -1;
    double m_zoom = 1;
    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    TReportObject m_pressObject;
    double m_pressHeight = 0;
    bool m_moved = false;
};
