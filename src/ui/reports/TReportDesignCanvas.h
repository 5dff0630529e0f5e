#pragma once
// The page of the report designer: the paper at its size with the bands stacked on it under
// their captions. Objects are selected by a click, Shift+click and a rubber band, moved together
// with the mouse (into another band as well) or the arrow keys, picked in turn by Tab, and resized by the handle of the
// one under the pointer; band heights by dragging their lower edge; data fields dropped from the
// field list become text objects. Ctrl+wheel zooms.

#include "reports/TReportTemplate.h"

#include <QWidget>

// One object of the page: band index and object index.
struct TDesignItem {
    int Band = -1, Object = -1;
    bool operator==(const TDesignItem&) const = default;
};

class TReportDesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr double GridStep = 0.5;   // mm: mouse moves snap to it, arrow keys move by it
    static constexpr double MinZoom = 0.5, MaxZoom = 2;

    explicit TReportDesignCanvas(QWidget* parent = nullptr);

    // The template shown and edited (not owned), and which of its pages.
    void SetTemplate(TReportTemplate* report, int page = 0);
    int PageIndex() const { return m_page; }
    TReportPage* Page() const;

    // The current band (where pasted and new objects go) and the selected objects, the first
    // one the reference for aligning; band -1: nothing.
    int SelectedBand() const { return m_band; }
    // The first selected object when it lies in the current band; -1 otherwise.
    int SelectedObject() const;
    const QList<TDesignItem>& Selection() const { return m_selection; }
    // Selects one object of the band (object -1: the band alone).
    void Select(int band, int object);
    void SetSelection(int band, const QList<TDesignItem>& objects);

    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }

    // Pixels of a millimetre at the current zoom.
    double Scale() const;
    // A band's area on the canvas, in pixels (under its caption); empty when out of range.
    QRectF BandRect(int band) const;
    QRectF ObjectRect(int band, int object) const;
    // The band under a canvas point, its caption included; -1 for none.
    int BandAt(const QPointF& p) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged();
    // The template was changed by the mouse, the keys or a drop (once per gesture).
    void edited(const QString& what);
    // A field dropped on a band: expression text and position in millimetres inside the band.
    void fieldDropped(int band, const QString& text, QPointF position);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    // Tab and Shift+Tab walk through the objects band by band, then leave the page.
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };
    QPointF ToBandMm(int band, const QPointF& p) const;
    TReportObject* ObjectOf(const TDesignItem& item) const;
    void DropSelectionInto(int band);
    static double Snap(double mm) { return std::round(mm / GridStep) * GridStep; }

    TReportTemplate* m_template = nullptr;
    int m_page = 0;
    int m_band = -1;
    QList<TDesignItem> m_selection;
    double m_zoom = 1;
    Drag m_drag = Drag::None;
    QPointF m_pressPos, m_dragPos;
    QList<TReportObject> m_pressObjects;   // the selection as it was when the drag began
    double m_pressHeight = 0;
    bool m_moved = false;
};
