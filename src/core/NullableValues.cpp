/*
 * Converts between nullable C++ values and QVariant. Writing gives a null QVariant that still
 * carries the value's type; reading turns a null field into std::nullopt.
 */
#include "NullableValues.h"

#include "TDatabase.h"

// QVariant(QMetaType) builds a null variant of that type, so a bound NULL keeps its int type.
QVariant NullableValue(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

QVariant NullableValue(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

QVariant NullableValue(const QDateTime& value) {
    return value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime));
}

// A field name the record lacks also yields a null QVariant, and so std::nullopt.
std::optional<int> ReadNullableInt(const QSqlRecord& record, const QString& name) {
    const QVariant v = record.value(name);
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::optional<double> ReadNullableFloat(const QSqlRecord& record, const QString& name) {
    const QVariant v = record.value(name);
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

QDateTime ReadDateTime(const QSqlRecord& record, const QString& name) {
    return TDatabase::ToDateTime(record.value(name));
}

// A null field reads as an empty string.
QString ReadText(const QSqlRecord& record, const QString& name) { return record.value(name).toString(); }
