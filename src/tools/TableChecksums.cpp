/*
 * Computes per-table row counts and digests that do not depend on row order. For each schema table
 * present in the database, TableChecksum reads the table's live column list and selects every row.
 * It writes each value as canonical text chosen by the column's schema kind, hashes the row with
 * SHA-1, and adds the first 16 bytes of the hash, as two 64-bit words, into running sums.
 * ChecksumDifference compares two such lists table by table and reports the first mismatch.
 */
#include "TableChecksums.h"

#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtEndian>

namespace {

// One canonical text per value, whatever the engine returned (SQLite keeps dates as text and
// Booleans as integers, PostgreSQL gives typed values).
void AppendValue(QByteArray& row, const QVariant& value, TColumnKind kind) {
    // A null gets its own marker, so it hashes differently from an empty string.
    if (value.isNull()) {
        row += "\\N";
        return;
    }
    switch (kind) {
    case TColumnKind::Integer:
    case TColumnKind::Identity:
    case TColumnKind::Boolean:
        // Booleans go through toLongLong, so true and a stored 1 both give "1".
        row += QByteArray::number(value.toLongLong());
        break;
    case TColumnKind::Float:
        // Seventeen significant digits are enough to tell any two doubles apart, so the text
        // changes only when the value does.
        row += QByteArray::number(value.toDouble(), 'g', 17);
        break;
    case TColumnKind::Date:
    case TColumnKind::DateTime:
        // Without the zone the engines' drivers attach differently.
        row += SqlDialect::StorageText(TDatabase::ToDateTime(value)).toUtf8();
        break;
    case TColumnKind::Binary:
        row += value.toByteArray().toHex();
        break;
    case TColumnKind::Text:
    case TColumnKind::Memo:
        row += value.toString().toUtf8();
        break;
    }
}

// Columns the schema does not know are still included and are treated as Memo, so they are hashed
// by their text.
TTableChecksum TableChecksum(TDatabase& db, const TTableDef& table) {
    // The columns the table really has: an older database may lack some, a script may add some.
    QStringList columns;
    QList<TColumnKind> kinds;
    const QSqlRecord record = db.Connection().record(db.IsSqlServer() ? table.name.toLower() : table.name);
    for (int i = 0; i < record.count(); ++i) {
        const TColumnDef* known = table.Column(record.fieldName(i));
        columns << SqlName(known ? known->name : record.fieldName(i));
        kinds << (known ? known->kind : TColumnKind::Memo);
    }
    QSqlQuery query = db.OpenQuery(QStringLiteral("select %1 from %2").arg(columns.join(u','), SqlName(table.name)));
    // The sum of the rows' digests does not depend on the order the engine returns them in.
    quint64 sum[2] = {0, 0};
    qint64 rows = 0;
    QByteArray row;
    while (query.next()) {
        row.clear();
        for (int i = 0; i < kinds.size(); ++i) {
            AppendValue(row, query.value(i), kinds[i]);
            // A unit separator ends each value, so "ab" followed by "c" and "a" followed by "bc"
            // hash differently.
            row += '\x1f';
        }
        const QByteArray digest = QCryptographicHash::hash(row, QCryptographicHash::Sha1);
        // Each word is read little-endian, so the sums do not depend on the host's byte order. The
        // additions wrap modulo 2^64, so the row order cannot change the result.
        sum[0] += qFromLittleEndian<quint64>(digest.constData());
        sum[1] += qFromLittleEndian<quint64>(digest.constData() + 8);
        ++rows;
    }
    // Each sum is written as 16 zero-padded hex digits, giving a Sum of 32 characters.
    return {.Table = table.name,
            .Rows = rows,
            .Sum = QStringLiteral("%1%2").arg(sum[0], 16, 16, QLatin1Char('0')).arg(sum[1], 16, 16, QLatin1Char('0'))};
}

} // namespace

TTableChecksums TableChecksums(TDatabase& db) {
    const QStringList existing = ExistingTables(db);
    TTableChecksums sums;
    for (const TTableDef& table : SchemaTables())
        if (existing.contains(table.name, Qt::CaseInsensitive)) sums << TableChecksum(db, table);
    return sums;
}

QString ChecksumDifference(const TTableChecksums& expected, const TTableChecksums& actual) {
    // Tables are checked in expected's order first, then those found only in actual. A table
    // missing on one side is described as absent, so a dropped or extra table counts as a
    // difference, and only the first differing table is reported.
    auto describe = [](const TTableChecksum* t) {
        return t ? QStringLiteral("%1 行, 校验和 %2").arg(t->Rows).arg(t->Sum) : QStringLiteral("没有这个表");
    };
    QStringList tables;
    for (const TTableChecksum& t : expected) tables << t.Table;
    for (const TTableChecksum& t : actual)
        if (!tables.contains(t.Table)) tables << t.Table;
    for (const QString& name : tables) {
        const TTableChecksum* e = nullptr;
        const TTableChecksum* a = nullptr;
        for (const TTableChecksum& t : expected)
            if (t.Table == name) e = &t;
        for (const TTableChecksum& t : actual)
            if (t.Table == name) a = &t;
        if (e && a && e->Rows == a->Rows && e->Sum == a->Sum) continue;
        return QStringLiteral("%1: %2 / %3").arg(name, describe(e), describe(a));
    }
    return {};
}
