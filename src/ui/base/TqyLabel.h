#pragma once
// The program's label. With the link look on, it turns red and underlined under the mouse
// and blue without underline when the mouse leaves, and reports clicks. It can show a
// number held in a variant (empty for Null).

#include <QLabel>
#include <QVariant>

class TqyLabel : public QLabel {
    Q_OBJECT
public:
    explicit TqyLabel(QWidget* parent = nullptr);
    explicit TqyLabel(const QString& text, QWidget* parent = nullptr);

    bool LinkLook() const { return m_linkLook; }
    void SetLinkLook(bool on);

    // Shows the number in its shortest form; Null shows nothing.
    void SetNumber(const QVariant& value);

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowLink(bool hovered);

    bool m_linkLook = false;
};
