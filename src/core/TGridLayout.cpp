/*
 * Converts a grid's column layouts to and from their stored text, and reads and stores that text
 * per key in syscols. FormatGridLayout writes one line per column. ApplyGridLayout splits text
 * with ParseLines, then finds each column's line by name without case, first to set visibility and
 * width and then to reorder. LoadGridLayout and SaveGridLayout look up the key's row through the
 * shared SharedSet, and SaveGridLayout writes with Database.
 */
#include "TGridLayout.h"

#include "TDatabase.h"
#include "TRecordSet.h"

#include <QRegularExpression>

namespace {

struct LayoutLine {
    QString name;
    QString value;
};

QList<LayoutLine> ParseLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    // A final line break leaves an empty last piece; dropping it keeps the line count equal to the
    // number of columns.
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    QList<LayoutLine> out;
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' keeps its whole text as the name and gets an empty value, which
        // ApplyGridLayout cannot read as a width.
        out.append(eq < 0 ? LayoutLine{line, QString()} : LayoutLine{line.left(eq), line.mid(eq + 1)});
    }
    return out;
}

int IndexOfName(const QList<LayoutLine>& lines, const QString& name) {
    // With duplicate names, the first line wins.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int IndexOfColumn(const QList<TColumnLayout>& columns, const QString& name) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].FieldName.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

// A visible column "Name" 80 pixels wide gives "Name=True80"; a hidden one gives "Name=False80".
QString FormatGridLayout(const QList<TColumnLayout>& columns) {
    QStringList lines;
    for (const TColumnLayout& c : columns)
        lines << c.FieldName + u'=' + (c.Visible ? QStringLiteral("True") : QStringLiteral("False")) +
                     QString::number(c.Width);
    return lines.join(QStringLiteral("\r\n"));
}

QList<TColumnLayout> ApplyGridLayout(QList<TColumnLayout> columns, const QString& text) {
    if (text.isEmpty()) return columns;
    const QList<LayoutLine> lines = ParseLines(text);
    static const QRegularExpression words(QStringLiteral("true|false"), QRegularExpression::CaseInsensitiveOption);
    for (TColumnLayout& column : columns) {
        const int line = IndexOfName(lines, column.FieldName);
        if (line < 0) continue;
        const QString& value = lines[line].value;
        bool ok = false;
        // "False120" loses its word and gives 120; an empty value or "Truex" fails toInt and ends
        // the loop.
        const int width = QString(value).remove(words).trimmed().toInt(&ok);
        if (!ok) return columns; // an unreadable line ends the work; what is applied stays
        // Visibility is read case-sensitively from the original value, so only the exact word
        // "True" makes the column visible.
        column.Visible = value.contains(QLatin1String("True"));
        column.Width = width;
    }
    // Lines of columns that no longer exist are left out before counting positions, so that
    // a removed field does not shift the columns after it.
    QStringList order;
    for (const LayoutLine& line : lines)
        if (IndexOfColumn(columns, line.name) >= 0) order << line.name;
    for (int line = int(order.size()) - 1; line >= 0; --line)
        columns.move(IndexOfColumn(columns, order[line]), std::min(line, int(columns.size()) - 1));
    return columns;
}

QString LoadGridLayout(int key) {
    SharedSet.Open(QStringLiteral("select F06 from syscols where F02=:KeyId"), {DBParam("KeyId", key)});
    // An empty result stands for "no layout stored", and ApplyGridLayout then returns the defaults
    // unchanged.
    return SharedSet.IsEmpty() ? QString() : SharedSet.DataSet()->CurrentValue(0).toString();
}

bool SaveGridLayout(int key, const QString& text) {
    SharedSet.Open(QStringLiteral("select 1 from syscols where F02=:Id"), {DBParam("Id", key)});
    const int rows = SharedSet.RecordCount();
    const int changed =
        rows == 1 ? Database.Execute(QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                                     {DBParam("Value", text), DBParam("KeyId", key)})
                  : Database.Execute(QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                                     {DBParam("Id", key), DBParam("S", text)});
    return changed == 1;
}
