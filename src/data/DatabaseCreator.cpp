/*
 * ConnectOrThrow swaps in a messenger that records Connect's box text, so a failure can be thrown
 * instead of shown. CreateDatabase writes the schema, fixed rows, registered creation steps and
 * version inside one TransactionGuard. CreateDefaultDatabase combines these for a new SQLite file.
 * It uses the global Database when document writers are given, and a local connection otherwise.
 */
#include "DatabaseCreator.h"

#include "DatabaseCheck.h"
#include "DbSchema.h"
#include "NewSqliteFile.h"
#include "core/TConfiger.h"
#include "core/TOperator.h"
#include "FixedRows.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TransactionGuard.h"

#include <QSqlQuery>

QStringList ExistingTables(TDatabase& db) {
    QStringList tables = db.Connection().tables(QSql::Tables);
    tables.removeIf([](const QString& t) { return t.startsWith(QLatin1String("sqlite_")); });
    return tables;
}

namespace {

// Collects what Connect would show in a box, so that it can travel on in an exception.
class QuietMessenger : public IMessenger {
public:
    // The constructor installs this messenger and the destructor restores the previous one, so the
    // swap lasts exactly as long as the object.
    QuietMessenger() : m_previous(Messenger()) { SetMessenger(this); }
    ~QuietMessenger() override { SetMessenger(m_previous); }
    TMsgResult MessageBox(const QString& text, const QString&, TMsgIcon, TMsgButtons) override {
        // Only the latest message is kept; earlier ones are overwritten.
        last = text.trimmed();
        return TMsgResult::Ok;
    }
    QString last;

private:
    IMessenger* m_previous;
};

} // namespace

void ConnectOrThrow(TDatabase& db, const QString& connectionString, bool createFile) {
    QuietMessenger quiet;
    if (!db.Connect(connectionString, createFile)) throw Exception(quiet.last);
}

void RepairOpenedDatabase(TDatabase& db) {
    // Rows that already have a cost method are left alone, so running this on every opening
    // changes nothing the second time.
    db.Execute(QStringLiteral("update ware set CostId=0 where CostId is null"));
}

void OpenInitialisedDatabase(TDatabase& db, const QString& connectionString) {
    ConnectOrThrow(db, connectionString);
    CheckOpenedDatabase(db);
    RepairOpenedDatabase(db);
}

namespace {
QList<std::function<void(TDatabase&)>>& CreationSteps() {
    // The list is a function-local static, so steps added at start stay in place for every later
    // CreateDatabase until ClearCreationSteps.
    static QList<std::function<void(TDatabase&)>> steps;
    return steps;
}
} // namespace

void AddCreationStep(std::function<void(TDatabase&)> step) { CreationSteps().append(std::move(step)); }

void ClearCreationSteps() { CreationSteps().clear(); }

void CreateDatabase(TDatabase& db) {
    const QStringList existing = UserTables(db);
    if (!existing.isEmpty())
        throw Exception(QStringLiteral("数据库中已经有 %1 个数据表 (如 %2), 不能在其中创建新的数据库.")
                            .arg(existing.size())
                            .arg(existing.first()));
    // An exception before commit lets the guard's destructor roll back everything written since
    // BeginTrans.
    TransactionGuard tx(db);
    for (const TTableDef& table : SchemaTables())
        for (const QString& statement : CreateTableStatements(table, db.Engine())) db.Execute(statement);
    InsertFixedRows(db);
    // Registered steps run after the fixed rows, in the order they were added, inside the same
    // transaction.
    for (const auto& step : CreationSteps()) step(db);
    // The version row is written last, so a version is recorded only when every earlier step
    // succeeded.
    db.Execute(QStringLiteral("insert into %1 (Version) values (:Version)").arg(SchemaVersionTable),
               {DBParam("Version", CurrentSchemaVersion)});
    tx.commit();
}

int SchemaVersion(TDatabase& db) {
    if (!UserTables(db).contains(QLatin1String(SchemaVersionTable), Qt::CaseInsensitive)) return 0;
    QSqlQuery query = db.OpenQuery(QStringLiteral("select max(Version) from %1").arg(SchemaVersionTable));
    return query.next() ? query.value(0).toInt() : 0;
}

void CreateDefaultDatabase(const QString& sqliteFile, const DemoOptions& demo) {
    NewSqliteFile file(sqliteFile);
    if (file.HadContent()) throw Exception(QStringLiteral("数据库文件已经存在: %1").arg(sqliteFile));
    // The services the writers call save through Database, as sa: it holds the new file while
    // the firm is written (at the first start the program has connected nothing yet).
    const bool services = demo.tradeWriter || demo.stockWriter || demo.settlementWriter || demo.shouldWriter;
    if (services && Database.Connected()) throw Exception(QStringLiteral("演示数据库只能在连接数据库之前创建"));
    TDatabase local;
    TDatabase& db = services ? Database : local;
    ConnectOrThrow(db, TConfiger::SqliteConnectionString(sqliteFile), true);
    // close runs on both the failure and the success path. Operator is cleared only when services
    // loaded it through Database.
    auto close = [&] {
        if (services) Operator.Clear();
        db.SetConnected(false);
    };
    try {
        CreateDatabase(db);
        if (services) Operator.Load(QStringLiteral("sa"));
        FillDemoData(db, demo);
    } catch (...) {
        close();
        throw;
    }
    close();
    // Keep is reached only after creation, the operator load and the demo fill have all succeeded.
    file.Keep();
}
