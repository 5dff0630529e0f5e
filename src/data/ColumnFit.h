#pragma once
// Whether values fit their columns on both engines. SQLite keeps whatever it is given;
// PostgreSQL holds text to its column's width and refuses NUL characters and integers beyond
// 32 bits. Holding every write to these rules keeps a SQLite firm movable to the server.

#include "DbSchema.h"
#include "core/TDatabase.h"

#include <QString>
#include <QVariant>

// Why the value does not fit the column ("Name 有 51 个字符, 最多 50 个"); empty when it fits.
QString ColumnMisfit(const TColumnDef& column, const QVariant& value);

// The first text among the parameters that does not fit the table's column of its name, said
// as above; empty when all fit. Parameters that name no column of the table are not checked.
QString TextMisfit(const QString& table, const TDBParameters& values);
