#pragma once
// Row counts and checksums of every table of the schema, the same on SQLite and PostgreSQL for
// the same rows: a backup, a restore or a copy to the other engine is accepted only when its
// figures equal the source's.

#include "core/TDatabase.h"

#include <QList>
#include <QString>

struct TTableChecksum {
    QString Table;
    qint64 Rows = 0;
    QString Sum; // hex; independent of row order and of the engine
};
using TTableChecksums = QList<TTableChecksum>;

// Every schema table the connected database has, in schema order. Throws EDatabaseError.
TTableChecksums TableChecksums(TDatabase& db);

// The first difference as "table: N rows, checksum X / M rows, checksum Y"; empty when equal.
QString ChecksumDifference(const TTableChecksums& expected, const TTableChecksums& actual);
