/*
 * Prepares PostgreSQL statements in two ways from the same translated SQL and a map of lower-case
 * names to values. TPgParams rewrites placeholders to numbered $n parameters with parallel value,
 * length and format arrays. PgInlined replaces each placeholder with an escaped literal. Both
 * write doubles as shortest round-trip text and treat QByteArray as binary.
 */
#include "PostgresParams.h"

#include "Errors.h"
#include "TDatabase.h"

#include <charconv>
#include <libpq-fe.h>

namespace {

// The value as PostgreSQL reads it from text; a double in the fewest digits that read back exactly.
QByteArray ValueText(const QVariant& value) {
    // to_chars without a precision gives the shortest text that reads back as the same double,
    // such as 0.1 rather than 0.1000000000000000055.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, value.toDouble()).ptr;
        return QByteArray(buf, end - buf);
    }
    return value.toString().toUtf8();
}

bool IsBinary(const QVariant& value) { return value.typeId() == QMetaType::QByteArray; }

} // namespace

TPgParams::TPgParams(const QString& translated, const QHash<QString, QVariant>& values) {
    QStringList order;
    // Placeholders are numbered by first appearance, ignoring case, and a repeated name reuses its
    // number: :A, :b, :a becomes $1, $2, $1.
    m_sql = ReplacePlaceholders(translated, [&](const QString& name) {
                const QString key = name.toLower();
                qsizetype index = order.indexOf(key);
                if (index < 0) {
                    index = order.size();
                    order << key;
                }
                return QStringLiteral("$%1").arg(index + 1);
            }).toUtf8();
    // Reserving the full size keeps m_data from reallocating while m_values takes pointers into
    // its elements.
    m_data.reserve(size_t(order.size()));
    for (const QString& key : order) {
        // A name missing from values reads as an invalid QVariant, which counts as null and is
        // sent as NULL.
        const QVariant value = values.value(key);
        const bool null = value.isNull();
        m_data.push_back(null ? QByteArray() : IsBinary(value) ? value.toByteArray() : ValueText(value));
        // NULL is a null pointer with length 0. Binary values get format 1 and are sent as raw
        // bytes; all others are sent as text with format 0.
        m_values.push_back(null ? nullptr : m_data.back().constData());
        m_lengths.push_back(int(m_data.back().size()));
        m_formats.push_back(IsBinary(value) ? 1 : 0);
    }
}

QString PgInlined(pg_conn* conn, const QString& translated, const QHash<QString, QVariant>& values) {
    return ReplacePlaceholders(translated, [&](const QString& name) {
        const QVariant value = values.value(name.toLower());
        if (value.isNull()) return QStringLiteral("NULL");
        if (IsBinary(value)) {
            const QByteArray data = value.toByteArray();
            size_t length = 0;
            // The bytea escape comes back without quotes, so they are added here; PQescapeLiteral
            // below adds its own quotes.
            unsigned char* escaped =
                PQescapeByteaConn(conn, reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), &length);
            // A failed escape throws with libpq's message, and each escaped buffer is freed with
            // PQfreemem after it is copied.
            if (!escaped) throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)));
            const QString literal = u'\'' + QString::fromLatin1(reinterpret_cast<const char*>(escaped)) + u'\'';
            PQfreemem(escaped);
            return literal;
        }
        const QByteArray text = ValueText(value);
        char* escaped = PQescapeLiteral(conn, text.constData(), size_t(text.size()));
        if (!escaped) throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)));
        const QString literal = QString::fromUtf8(escaped);
        PQfreemem(escaped);
        return literal;
    });
}
