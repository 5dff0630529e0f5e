#pragma once
// The splash window of start-up: a borderless window centred on the screen with the picture
// splash.jpg (when the program folder has one) and one hint line.

#include <QWidget>

class QLabel;

class TSplashFrm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashFrm(const QString& programFolder, QWidget* parent = nullptr);

    // Replaces the hint and repaints it at once (start-up does not run the event loop);
    // an empty hint appends "." to the current one.
    void SetHint(const QString& hint);
    QString Hint() const;
    bool HasPicture() const { return m_hasPicture; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_picture;
    QLabel* m_hint;
    bool m_hasPicture = false;
};
