#pragma once
// A picture used as a button: with highlighting on, the mouse over it shows the highlighted
// picture and leaving shows the normal one. The enter and leave hooks are signals.

#include <QLabel>
#include <QPixmap>

class TqyImgBtn : public QLabel {
    Q_OBJECT
public:
    explicit TqyImgBtn(QWidget* parent = nullptr);

    void SetPictures(const QPixmap& normal, const QPixmap& highlighted);
    QPixmap NormalPicture() const { return m_normal; }
    QPixmap HighlightedPicture() const { return m_highlighted; }
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool on) { m_highlight = on; }

Q_SIGNALS:
    void MouseEntered();
    void MouseLeft();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_highlighted;
    bool m_highlight = true;
};
