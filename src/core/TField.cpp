/*
 * Converts, formats and gives access to field values. A field holds no value of its own: it reads
 * and writes its data set's current record at its column index, so an unattached field reads as
 * null and refuses writes. Convert brings incoming values to the field's storage kind, throwing
 * when text cannot be read. FormatValue produces display text. The boolean and date-time
 * subclasses override these rules for their kinds.
 */
#include "TField.h"

#include "Errors.h"
#include "Format.h"
#include "TDataSet.h"
#include "TDatabase.h"

QVariant TField::Value() const {
    if (!m_dataSet) return {};
    return m_dataSet->CurrentValue(m_index);
}

void TField::SetValue(const QVariant& value) {
    if (!m_dataSet) throw EDatabaseError(QStringLiteral("字段 %1 不属于任何数据集").arg(FieldName));
    m_dataSet->SetCurrentValue(m_index, value);
}

QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull()) return {};
    // Reals use FormatFloat with an empty format and ignore DisplayFormat, so AsString gives plain
    // text while DisplayText applies the format; date-times go through the virtual FormatValue, so
    // a subclass's own date rules apply.
    if (m_kind == TStorageKind::Real) return FormatFloat(QString(), v.toDouble());
    if (m_kind == TStorageKind::DateTime) return FormatValue(v);
    return v.toString();
}

QString TField::FormatValue(const QVariant& value) const {
    if (value.isNull()) return {};
    // Integer fields use FormatFloat only when a DisplayFormat is set; without one they fall
    // through to toString, so 42 prints as "42".
    if (m_kind == TStorageKind::Real || (m_kind == TStorageKind::Int && !DisplayFormat.isEmpty()))
        return FormatFloat(DisplayFormat, value.toDouble());
    // Variant fields keep whatever the engine gave, so number formatting depends on the value's
    // runtime type rather than on the field's kind.
    if (m_kind == TStorageKind::Variant && value.typeId() == QMetaType::Double)
        return FormatFloat(DisplayFormat, value.toDouble());
    if (value.typeId() == QMetaType::QDateTime) return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value.toDateTime());
    return value.toString();
}

QVariant TField::Convert(const QVariant& value) const {
    if (value.isNull()) return {};
    // A value the driver already gives in the stored type goes as it is: a list of a hundred
    // thousand documents passes millions of them.
    const int type = value.typeId();
    if ((m_kind == TStorageKind::Text && type == QMetaType::QString) ||
        (m_kind == TStorageKind::Real && type == QMetaType::Double) ||
        (m_kind == TStorageKind::Int && (type == QMetaType::LongLong || type == QMetaType::Int)))
        return value;
    bool ok = true;
    QVariant out;
    switch (m_kind) {
    case TStorageKind::Int:
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (value.typeId() == QMetaType::Double) {
            out = qint64(std::llround(value.toDouble()));
        } else if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            // Blank text is null, not zero, so clearing a cell empties an integer field.
            if (text.isEmpty()) return {};
            out = text.toLongLong(&ok);
            // Text such as "12.7" fails toLongLong but reads as a double, giving 13; only text
            // that is neither leaves ok false and throws below.
            if (!ok) {
                const double d = text.toDouble(&ok);
                out = qint64(std::llround(d));
            }
        } else {
            out = value.toLongLong(&ok);
        }
        break;
    case TStorageKind::Real:
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return {};
        out = value.toDouble(&ok);
        break;
    case TStorageKind::Text:
        // Doubles become text through FormatFloat, as AsString does for real fields, rather than
        // through QVariant's own conversion.
        if (value.typeId() == QMetaType::Double) out = FormatFloat(QString(), value.toDouble());
        else out = value.toString();
        break;
    case TStorageKind::DateTime: {
        const QDateTime dt = TDatabase::ToDateTime(value);
        // An unreadable date is null only when it is blank text; any other invalid value throws
        // below.
        if (!dt.isValid()) {
            if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return {};
            ok = false;
        }
        out = dt;
        break;
    }
    case TStorageKind::Blob:
        out = value.toByteArray();
        break;
    case TStorageKind::Variant:
        out = value;
        break;
    }
    if (!ok)
        throw EDatabaseError(QStringLiteral("\"%1\" 不是字段 %2 的有效值").arg(value.toString(), FieldName));
    return out;
}

QVariant TBooleanField::Convert(const QVariant& value) const {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toLower();
        if (t.isEmpty()) return {};
        // "true" or "t" in any case, or text reading as a nonzero number such as "2", gives 1;
        // "yes", "false" and "0" all give 0. The result is qint64 because booleans are stored as
        // Int.
        return qint64(t == QLatin1String("true") || t == QLatin1String("t") || (t.toDouble() != 0) ? 1 : 0);
    }
    return qint64(value.toDouble() != 0 || value.toBool() ? 1 : 0);
}

QString TBooleanField::FormatValue(const QVariant& value) const {
    if (value.isNull()) return {};
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QString TDateTimeField::FormatValue(const QVariant& value) const {
    if (value.isNull()) return {};
    const QDateTime dt = value.toDateTime();
    if (!DisplayFormat.isEmpty()) return FormatDateTime(DisplayFormat, dt);
    // Without a DisplayFormat, a value at exactly 00:00:00 prints as a date only; any other time
    // adds hh:nn:ss.
    if (dt.time() == QTime(0, 0)) return FormatDateTime(QStringLiteral("yyyy-mm-dd"), dt);
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), dt);
}
