/*
 * Formats values for CSV output. Exact writes the shortest round-trip text of a double, Money
 * rounds to four decimals first, and CsvField quotes text only when needed.
 */
#include "Csv.h"

#include "core/Format.h"

#include <charconv>

QString Exact(double value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return QString::fromLatin1(buf, end - buf);
}

QString Money(double value) { return Exact(RoundFloat(value, 4)); }

QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
