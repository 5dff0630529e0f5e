/*
 * Builds like patterns that match the typed text literally, by putting a backslash before each
 * backslash and each listed wildcard: 10%_a becomes 10\%\_a.
 */
#include "LikePattern.h"

namespace {

QString Escaped(const QString& text, QStringView wildcards) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'\\' || wildcards.contains(c)) out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString LikeContains(const QString& text) { return u'%' + Escaped(text, u"%_") + u'%'; }

QString LikeStartsWith(const QString& text) { return Escaped(text, u"%_") + u'%'; }

QString FilterLikeContains(const QString& text) { return u'%' + Escaped(text, u"%_*?") + u'%'; }
