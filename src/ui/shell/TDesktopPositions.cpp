/*
 * Keeps one point per desktop action and converts the points to and from the saved layout text of
 * "Name=x,y" lines. Read rebuilds the whole map, from the text or, when the text is blank, from a
 * grid of seven icons per row. Text writes one line per action in the table's order, joined with
 * CRLF.
 */
#include "ui/shell/TDesktopPositions.h"

#include "ui/shell/TDesktopActions.h"

#include <QStringList>

namespace {

QPoint ParsePosition(const QString& value) {
    const int comma = value.indexOf(u',');
    // An unset value and "0,0" both count as no position. Non-numeric parts still parse, as 0; for
    // example "abc,5" gives (0,5).
    if (value.isEmpty() || comma < 0 || value == QLatin1String("0,0"))
        return TDesktopPositions::DefaultPosition;
    return {value.left(comma).trimmed().toInt(), value.mid(comma + 1).trimmed().toInt()};
}

// Rows of seven icons per page, for a database where nobody has arranged the desktop yet.
QHash<QString, QPoint> GridLayout() {
    QHash<QString, QPoint> grid;
    for (TDesktopPage page : {TDesktopPage::Trade, TDesktopPage::Finance}) {
        const QStringList& names = DesktopPageActions(page);
        for (int i = 0; i < names.size(); ++i)
            grid.insert(names.at(i), QPoint(24 + (i % 7) * 112, 24 + (i / 7) * 104));
    }
    return grid;
}

} // namespace

void TDesktopPositions::Read(const QString& layoutText) {
    m_positions.clear();
    if (layoutText.trimmed().isEmpty()) {
        // Every icon at the one default spot would pile them all up on a new database.
        const QHash<QString, QPoint> grid = GridLayout();
        for (const TDesktopAction& action : DesktopActions())
            m_positions.insert(action.Name, grid.value(action.Name, DefaultPosition));
        return;
    }
    QHash<QString, QString> values;
    for (const QString& line : layoutText.split(u'\n')) {
        const int equals = line.indexOf(u'=');
        // A line with no '=', or one that starts with '=', is skipped. Trimming also removes the
        // '\r' that CRLF text leaves at each line's end.
        if (equals > 0) values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    for (const TDesktopAction& action : DesktopActions())
        m_positions.insert(action.Name, ParsePosition(values.value(action.Name)));
}

QString TDesktopPositions::Text() const {
    QStringList lines;
    for (const TDesktopAction& action : DesktopActions()) {
        const QPoint p = Position(action.Name);
        lines << QStringLiteral("%1=%2,%3").arg(action.Name).arg(p.x()).arg(p.y());
    }
    return lines.join(QStringLiteral("\r\n"));
}

QPoint TDesktopPositions::Position(const QString& actionName) const {
    // Names that were never stored also give DefaultPosition.
    return m_positions.value(actionName, DefaultPosition);
}

void TDesktopPositions::SetPosition(const QString& actionName, const QPoint& position) {
    m_positions.insert(actionName, position);
}
