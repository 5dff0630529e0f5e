#include "DatabaseCopy.h"

#include "core/BulkWrite.h"
#include "core/ConnectionString.h"
#include "core/Errors.h"
#include "core/TDatabase.h"
#include "core/TransactionGuard.h"
#include "data/ColumnFit.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

namespace {
constexpr int RowsPerBatch = 50000;
// A refusal names this many rows; the count says how many more there are.
constexpr int RowsNamed = 20;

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

// The rows that do not fit, as "table Id=5: Name 有 51 个字符, 最多 50 个".
struct TMisfits {
    QStringList named;
    qint64 count = 0;

    void Check(const TTableDef& table, const QVariantList& row, qint64 rowNumber) {
        QStringList reasons;
        for (int i = 0; i < table.columns.size(); ++i)
            if (const QString why = ColumnMisfit(table.columns[i], row[i]); !why.isEmpty()) reasons << why;
        if (reasons.isEmpty()) return;
        if (++count > RowsNamed) return;
        const auto key = std::find_if(table.columns.begin(), table.columns.end(), [](const TColumnDef& c) {
            return c.key || c.kind == TColumnKind::Identity;
        });
        const QString which = key != table.columns.end()
                                  ? QStringLiteral("%1=%2").arg(key->name, row[key - table.columns.begin()].toString())
                                  : QStringLiteral("第 %1 行").arg(rowNumber);
        named << QStringLiteral("%1 %2: %3").arg(table.name, which, reasons.join(QStringLiteral(", ")));
    }
};

// Copies one table; once a row does not fit, the rest are only checked, so that the refusal
// names every row the user has to mend.
void CopyTable(TDatabase& source, TDatabase& target, const TTableDef& table, TMisfits& misfits) {
    QStringList columns, names;
    for (const TColumnDef& c : table.columns) {
        columns << c.name;
        names << SqlName(c.name);
    }
    QList<QVariantList> rows;
    qint64 rowNumber = 0;
    const auto flush = [&] {
        if (misfits.count == 0) BulkInsert(target, table.name, columns, rows);
        rows.clear();
    };
    QSqlQuery q = source.OpenQuery(QStringLiteral("select %1 from %2").arg(names.join(u','), SqlName(table.name)));
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) row << q.value(i);
        misfits.Check(table, row, ++rowNumber);
        rows << row;
        if (rows.size() == RowsPerBatch) flush();
    }
    flush();
    if (misfits.count > 0) return;
    for (const TColumnDef& c : table.columns)
        if (c.kind == TColumnKind::Identity)
            if (const QString sql = IdentityRestartSql(target, table.name, c.name); !sql.isEmpty())
                target.OpenQuery(sql);
}

// Creates the schema in the empty target and copies every row into it, in one transaction.
TTableChecksums FillNewDatabase(TDatabase& source, TDatabase& target) {
    if (!ExistingTables(target).isEmpty())
        throw Exception(QStringLiteral("目标数据库中已有数据表, 只能迁移到一个空数据库."));
    TransactionGuard tx(target);
    CreateDatabase(target);
    const TTableChecksums sums = CopyDatabase(source, target);
    const QString difference = ChecksumDifference(sums, TableChecksums(target));
    if (!difference.isEmpty()) throw Exception(QStringLiteral("迁移校验失败, 目标与源数据库不一致: ") + difference);
    tx.commit();
    return sums;
}

// A SQLite target is written to a file beside it and takes its name only when whole. A file
// left by a killed run is replaced.
TTableChecksums MigrateToSqliteFile(TDatabase& source, const QString& targetConnection) {
    const QString file = ConnectionStringValue(targetConnection, QStringLiteral("Data Source"));
    if (file.trimmed().isEmpty()) throw Exception(QStringLiteral("目标连接字符串中没有指定文件 (Data Source)."));
    const QFileInfo info(file);
    if (!info.absoluteDir().exists()) throw Exception(QStringLiteral("目标文件夹不存在: %1").arg(info.absolutePath()));
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        throw Exception(QStringLiteral("目标 %1 不是普通文件, 未迁移.").arg(file));
    if (info.size() > 0) {
        TDatabase existing;
        ConnectOrThrow(existing, targetConnection);
        if (!ExistingTables(existing).isEmpty())
            throw Exception(QStringLiteral("目标数据库中已有数据表, 只能迁移到一个空数据库: %1").arg(file));
        throw Exception(QStringLiteral("目标文件 %1 已存在且不是空数据库, 未迁移.").arg(file));
    }
    const QString part = file + QStringLiteral(".migrating");
    if (QFileInfo(part).isSymLink() || (QFileInfo::exists(part) && !QFileInfo(part).isFile()))
        throw Exception(QStringLiteral("%1 不是普通文件, 未迁移.").arg(part));
    // A killed run's journal would be played back into the new file.
    for (const QString& leftover : {part, part + QStringLiteral("-journal"), part + QStringLiteral("-wal"), part + QStringLiteral("-shm")})
        QFile::remove(leftover);
    QList<ConnectionPart> parts = ParseConnectionString(targetConnection);
    for (ConnectionPart& p : parts)
        if (p.key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) p.value = part;
    TTableChecksums sums;
    try {
        TDatabase target;
        ConnectOrThrow(target, JoinConnectionString(parts), true);
        sums = FillNewDatabase(source, target);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    QFile::remove(file); // an empty file the user made for it
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        throw Exception(QStringLiteral("不能把迁移好的数据库改名为 %1.").arg(file));
    }
    return sums;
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
        TMisfits misfits;
        for (const TTableDef& table : tables)
            if (existing.contains(table.name, Qt::CaseInsensitive)) CopyTable(source, target, table, misfits);
        if (misfits.count > 0) {
            QString message = QStringLiteral("有 %1 行数据不符合数据表的定义, 什么也没有写入; 请先修改这些行:\r\n").arg(misfits.count) +
                              misfits.named.join(QStringLiteral("\r\n"));
            if (misfits.count > misfits.named.size())
                message += QStringLiteral("\r\n... 另有 %1 行").arg(misfits.count - misfits.named.size());
            throw Exception(message);
        }
        tx.commit();
        sums = TableChecksums(source);
    } catch (...) {
        source.RollbackTrans();
        throw;
    }
    source.RollbackTrans();
    return sums;
}

TTableChecksums MigrateDatabase(TDatabase& source, const QString& targetConnection) {
    const QString provider = ConnectionStringValue(targetConnection, QStringLiteral("Provider"));
    if (provider.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0)
        return MigrateToSqliteFile(source, targetConnection);
    TDatabase target;
    ConnectOrThrow(target, targetConnection);
    return FillNewDatabase(source, target);
}
