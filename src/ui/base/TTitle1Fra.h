#pragma once
// The title band of report and list windows: a white band 50 pixels high across the top of
// its parent, a picture strip with a thin line below it, and the title in bold type.

#include <QFrame>

class QLabel;

class TTitle1Fra : public QFrame {
    Q_OBJECT
public:
    // Places itself at the top of `parent`: first in the parent's box layout when it has
    // one, else across the parent's top edge, following its width.
    TTitle1Fra(QWidget* parent, const QString& title);

    QString Title() const;
    void SetTitle(const QString& title);
    QLabel* LblTitle1() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_title;
};
