/*
 * CheckOpenedDatabase runs its tests in order: SQLite's quick check, then whether any user tables
 * exist, then the schema version. It refuses version 0 (tables without a version record) and any
 * version newer than CurrentSchemaVersion. Every refusal throws Exception naming the database as
 * DatabaseName builds it, and only reads are issued.
 */
#include "DatabaseCheck.h"

#include "DatabaseCreator.h"
#include "DbSchema.h"
#include "core/Errors.h"

#include <QSqlQuery>

namespace {

// The file, or the server and database, as the user named them.
QString DatabaseName(TDatabase& db) {
    if (db.Engine() == TEngine::SQLite) return db.ConnectionValue(QStringLiteral("Data Source"));
    return db.ConnectionValue(QStringLiteral("Data Source")) + u'/' + db.ConnectionValue(QStringLiteral("Initial Catalog"));
}

} // namespace

QStringList UserTables(TDatabase& db) {
    QStringList tables = db.Connection().tables(QSql::Tables);
    // Tables whose names begin with sqlite_ belong to the engine and are left out.
    tables.removeIf([](const QString& t) { return t.startsWith(QLatin1String("sqlite_")); });
    return tables;
}

QString SqliteDamage(TDatabase& db) {
    if (db.Engine() != TEngine::SQLite) return {};
    const QString file = DatabaseName(db);
    QString problem;
    try {
        // quick_check reads every page but skips the index contents: fast enough for each opening.
        QSqlQuery query = db.OpenQuery(QStringLiteral("PRAGMA quick_check(1)"));
        // quick_check(1) returns at most one row, and any text other than "ok" is the first
        // problem found. When no row comes back, the file counts as intact.
        if (query.next() && query.value(0).toString() != QLatin1String("ok")) problem = query.value(0).toString();
    } catch (const EDatabaseError& e) {
        // Only the first line of the engine's error is kept. A file that is not a database gets
        // its own message instead of the damage one.
        problem = e.Message().section(QStringLiteral("\r\n"), 0, 0);
        if (problem.contains(QLatin1String("not a database"), Qt::CaseInsensitive))
            return QStringLiteral("不是数据库文件: %1").arg(file);
    }
    if (problem.isEmpty()) return {};
    return QStringLiteral("文件已损坏: %1\r\n(%2)").arg(file, problem);
}

int CheckOpenedDatabase(TDatabase& db) {
    const QString damage = SqliteDamage(db);
    if (!damage.isEmpty()) throw Exception(damage);
    const QString name = DatabaseName(db);
    const QStringList tables = UserTables(db);
    // No tables at all means init has not run, which is reported apart from a foreign database.
    if (tables.isEmpty()) throw Exception(QStringLiteral("数据库还没有初始化, 请先运行 init: %1").arg(name));
    const int version = SchemaVersion(db);
    if (version == 0)
        throw Exception(QStringLiteral("不是 TradeBook 的数据库: %1 (其中有 %2 个别的数据表, 如 %3)")
                            .arg(name)
                            .arg(tables.size())
                            .arg(tables.first()));
    if (version > CurrentSchemaVersion)
        throw Exception(QStringLiteral("数据库 %1 的版本 (%2) 比本程序能使用的版本 (%3) 新, 请使用新版的程序")
                            .arg(name)
                            .arg(version)
                            .arg(CurrentSchemaVersion));
    return version;
}
