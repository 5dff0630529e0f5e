/*
 * Parses and builds connection strings made of key=value pairs separated by ';', where a value may
 * be wrapped in double or single quotes. ParseConnectionString turns the text into ordered parts,
 * ConnectionStringValue looks one key up among them, and QuoteConnectionValue with
 * JoinConnectionString produce text that parses back to the same parts. Error messages never echo
 * text that belongs to a password value.
 */
#include "ConnectionString.h"

namespace {
// Messages never repeat what follows a password: it is most likely more of the password.
bool IsPassword(const QString& key) {
    return key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}
} // namespace

QList<ConnectionPart> ParseConnectionString(const QString& text, QString* error) {
    QList<ConnectionPart> parts;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // On an error the parts read so far are still returned, and the message is stored only when
    // the caller passed error.
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        return parts;
    };
    if (error) error->clear();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        // A segment with no '=' before its ';' is skipped when empty, as after a trailing ';', and
        // refused otherwise. Example: in Password=a;b;Port=5, Password reads as a, then b follows
        // a password, so the message names only the key.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            const QString rest = text.mid(i, semi < 0 ? -1 : semi - i).trimmed();
            if (!rest.isEmpty() && !parts.isEmpty() && IsPassword(parts.last().key))
                return fail(QStringLiteral("连接字符串中 %1 的值里有 ';', 请把这个值用双引号括起来").arg(parts.last().key));
            if (!rest.isEmpty()) return fail(QStringLiteral("连接字符串中的 \"%1\" 没有 '='").arg(rest));
            if (semi < 0) break;
            i = semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        if (key.isEmpty()) return fail(QStringLiteral("连接字符串中有没有名称的值"));
        // Moves past '='. The loop below then skips spaces so that a quote can still open the
        // value.
        i = eq + 1;
        while (i < n && text.at(i).isSpace() && text.at(i) != u';') ++i;
        QString value;
        if (i < n && (text.at(i) == u'"' || text.at(i) == u'\'')) {
            const QChar quote = text.at(i++);
            for (;;) {
                if (i >= n) return fail(QStringLiteral("连接字符串中 %1 的值缺少结尾的引号").arg(key));
                if (text.at(i) == quote) {
                    // A doubled quote stands for one: Password="a""b" gives a"b.
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            const qsizetype end = text.indexOf(u';', i);
            const QString trailing = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            // Only whitespace may stand between the closing quote and the next ';'.
            if (!trailing.isEmpty() && IsPassword(key))
                return fail(QStringLiteral("连接字符串中 %1 的值在引号之后还有文字").arg(key));
            if (!trailing.isEmpty())
                return fail(QStringLiteral("连接字符串中 %1 的值在引号之后还有文字: %2").arg(key, trailing));
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(u';', i);
            value = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        // Duplicate keys are all kept, in order.
        parts.append({.key = key, .value = value});
    }
    return parts;
}

QString ConnectionStringValue(const QString& text, const QString& key) {
    // Matching is case-insensitive and the first part wins. No match, or an unparsable segment
    // before the key, gives an empty string.
    for (const ConnectionPart& part : ParseConnectionString(text))
        if (part.key.compare(key, Qt::CaseInsensitive) == 0) return part.value;
    return {};
}

QString QuoteConnectionValue(const QString& value) {
    // Quoting is needed for ';', either quote character, or leading or trailing whitespace that
    // the parser would trim; a;b becomes "a;b".
    const bool plain = !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') &&
                       (value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace()));
    if (plain) return value;
    QString quoted = value;
    // Only double quotes are doubled, since the value is wrapped in them; single quotes stay
    // literal inside.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString JoinConnectionString(const QList<ConnectionPart>& parts) {
    QStringList items;
    for (const ConnectionPart& part : parts) items << part.key + u'=' + QuoteConnectionValue(part.value);
    // No trailing ';' is added.
    return items.join(u';');
}
