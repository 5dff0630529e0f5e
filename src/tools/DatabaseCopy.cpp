#include "DatabaseCopy.h"

#include "core/BulkWrite.h"
#include "core/Errors.h"
#include "core/TDatabase.h"
#include "core/TransactionGuard.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"

#include <QSqlQuery>

namespace {
constexpr int RowsPerBatch = 50000;

// PostgreSQL's identity sequence must follow the largest copied key; SQLite follows it by itself.
QString IdentityRestartSql(const TDatabase& db, const QString& table, const QString& column) {
    if (!db.IsSqlServer()) return {};
    return QStringLiteral("select setval(pg_get_serial_sequence('%1', '%2'), coalesce(max(%2), 0) + 1, false) from %1")
        .arg(table.toLower(), column.toLower());
}

// Every read of the copy sees one snapshot: SQLite's transactions already do.
QString SnapshotTransactionSql(const TDatabase& db) {
    return db.IsSqlServer() ? QStringLiteral("set transaction isolation level repeatable read") : QString();
}

void CopyTable(TDatabase& source, TDatabase& target, const TTableDef& table) {
    QStringList columns, names;
    for (const TColumnDef& c : table.columns) {
        columns << c.name;
        names << SqlName(c.name);
    }
    QList<QVariantList> rows;
    QSqlQuery q = source.OpenQuery(QStringLiteral("select %1 from %2").arg(names.join(u','), SqlName(table.name)));
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) row << q.value(i);
        rows << row;
        if (rows.size() == RowsPerBatch) {
            BulkInsert(target, table.name, columns, rows);
            rows.clear();
        }
    }
    BulkInsert(target, table.name, columns, rows);
    for (const TColumnDef& c : table.columns)
        if (c.kind == TColumnKind::Identity)
            if (const QString sql = IdentityRestartSql(target, table.name, c.name); !sql.isEmpty())
                target.OpenQuery(sql);
}
} // namespace

TTableChecksums CopyDatabase(TDatabase& source, TDatabase& target) {
    const QStringList existing = ExistingTables(source);
    TTableChecksums sums;
    source.BeginTrans();
    try {
        if (const QString sql = SnapshotTransactionSql(source); !sql.isEmpty()) source.ExecCommand(sql);
        TransactionGuard tx(target);
        const QList<TTableDef>& tables = SchemaTables();
        for (auto it = tables.crbegin(); it != tables.crend(); ++it)
            target.Execute(QStringLiteral("delete from ") + SqlName(it->name));
        for (const TTableDef& table : tables)
            if (existing.contains(table.name, Qt::CaseInsensitive)) CopyTable(source, target, table);
        tx.commit();
        sums = TableChecksums(source);
    } catch (...) {
        source.RollbackTrans();
        throw;
    }
    source.RollbackTrans();
    return sums;
}

TTableChecksums MigrateDatabase(TDatabase& source, TDatabase& target) {
    if (!ExistingTables(target).isEmpty())
        throw Exception(QStringLiteral("目标数据库中已有数据表, 只能迁移到一个空数据库."));
    CreateDatabase(target);
    const TTableChecksums sums = CopyDatabase(source, target);
    const QString difference = ChecksumDifference(sums, TableChecksums(target));
    if (!difference.isEmpty()) throw Exception(QStringLiteral("迁移校验失败, 目标与源数据库不一致: ") + difference);
    return sums;
}
