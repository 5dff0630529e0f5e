#pragma once
// Nullable values as bound parameters and as read back from a row: std::optional and an
// invalid QDateTime stand for NULL.

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

QVariant NullableValue(const std::optional<int>& value);
QVariant NullableValue(const std::optional<double>& value);
QVariant NullableValue(const QDateTime& value);
std::optional<int> ReadNullableInt(const QSqlRecord& record, const QString& name);
std::optional<double> ReadNullableFloat(const QSqlRecord& record, const QString& name);
QDateTime ReadDateTime(const QSqlRecord& record, const QString& name);
QString ReadText(const QSqlRecord& record, const QString& name);
