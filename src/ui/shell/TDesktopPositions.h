#pragma once
// The position table of the desktop icons: one position per action of the action list, read
// from and written to an operator's layout text (lines "BuyBillAction1=120,40").

#include <QHash>
#include <QPoint>
#include <QString>

class TDesktopPositions {
public:
    // Where an icon goes when the layout text gives no usable position.
    static constexpr QPoint DefaultPosition{10, 10};

    // Fills the table for every action from the layout text: a missing or empty value, one
    // without a comma, or exactly "0,0" gives the default position. An empty text (nobody has
    // arranged the desktop yet) lays each page out in rows.
    void Read(const QString& layoutText);
    // One line per action in the action list's order: name, "=", "x,y"; lines end in CR LF
    // like every multi-line text the database keeps.
    QString Text() const;

    QPoint Position(const QString& actionName) const;
    void SetPosition(const QString& actionName, const QPoint& position);
    bool Contains(const QString& actionName) const { return m_positions.contains(actionName); }

private:
    QHash<QString, QPoint> m_positions;
};
