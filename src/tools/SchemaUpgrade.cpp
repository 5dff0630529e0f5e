/*
 * Brings a database made by an older program up to the current schema version. SchemaSteps lists
 * one function per target version. UpgradeSchema reads the version of Database and writes a
 * verified backup through TBackup::BackupTo to the file SchemaUpgradeBackupFile names. It then
 * runs each step from the next version up to the target, each in its own transaction together with
 * the version update, so a failure leaves the database at the last completed version.
 * AddMissingTemplates is shared by the steps that add default print templates.
 */
#include "SchemaUpgrade.h"

#include "TBackup.h"
#include "core/Errors.h"
#include "core/TDatabase.h"
#include "core/TransactionGuard.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

void AddMissingTemplates(TDatabase& db, const QList<int>& groups) {
    // Groups are judged before any insert, so a group that gets its first template in the loop
    // below still gets each of its defaults.
    QList<int> missing;
    for (int group : groups)
        if (!db.OpenQuery(QStringLiteral("select 1 from report where GrpId=:GrpId"), {DBParam("GrpId", group)}).next())
            missing << group;
    for (const TDefaultTemplate& t : DefaultTemplates()) {
        if (!missing.contains(t.GrpId)) continue;
        QSqlQuery last = db.OpenQuery(QStringLiteral("select max(Id) from report"));
        // max(Id) is read again for each insert, so every new template takes the next id; on an
        // empty table max gives null, read as 0, so the first id is 1.
        const int id = (last.next() ? last.value(0).toInt() : 0) + 1;
        db.Execute(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GrpId,:Title,:Fr3File)"),
                   {DBParam("Id", id), DBParam("GrpId", t.GrpId), DBParam("Title", t.Title)},
                   {{QStringLiteral("Fr3File"), t.Xml}});
    }
}

namespace {

// Version 3: a sale on one commission at most. A database that already has a sale on two
// commissions cannot get the index; the step names them so that one of the lines is removed.
void UniqueCommissionSales(TDatabase& db) {
    // Lists each line of every sale that appears more than once, with the sale's and the
    // commission's code; the left joins keep a line whose sale or commission is gone, with an
    // empty code.
    QSqlQuery q = db.OpenQuery(QStringLiteral(
        "select b.Code, m.Code from salemancutdl d left join sale b on b.Id=d.SaleId left join salemancut m on "
        "m.Id=d.MastId where d.SaleId in (select SaleId from salemancutdl where SaleId is not null group by SaleId "
        "having count(*)>1) order by d.SaleId, d.MastId"));
    QStringList twice;
    while (q.next()) twice << QStringLiteral("%1 (%2)").arg(q.value(0).toString(), q.value(1).toString());
    if (!twice.isEmpty())
        throw Exception(QStringLiteral("以下销货单在多张提成单中, 请先删除重复的提成明细: %1").arg(twice.join(QStringLiteral(", "))));
    // The index is added only after the check finds no duplicate.
    db.Execute(UniqueIndexStatement(QStringLiteral("salemancutdl"), QStringLiteral("SaleId")));
}

// Version 4: the goods come out of an index in the goods list's order instead of being sorted
// at every read.
void IndexGoodsListOrder(TDatabase& db) { db.Execute(ListOrderIndexStatement(*FindSchemaTable(QStringLiteral("ware")))); }

// Version 2: the summary windows' groups, one per object and period.
void AddSummaryTemplates(TDatabase& db) {
    QList<int> groups;
    // Groups 59 to 94 inclusive, 36 in all.
    for (int group = 59; group <= 94; ++group) groups << group;
    AddMissingTemplates(db, groups);
}

// Version 5: the account ledger, the profit summary and the cost-rate reports.
void AddFinanceReportTemplates(TDatabase& db) { AddMissingTemplates(db, {53, 34, 43, 44}); }

// Version 6: the saves' own keys.
void AddSaveKeys(TDatabase& db) {
    // The information_schema lookup is limited to the current schema, so a savekey table elsewhere
    // does not count.
    const QString exists = db.Engine() == TEngine::SQLite
                               ? QStringLiteral("select 1 from sqlite_master where type='table' and name='savekey'")
                               : QStringLiteral("select 1 from information_schema.tables where table_name='savekey' and "
                                                "table_schema=current_schema()");
    if (db.OpenQuery(exists).next()) return; // made with the table by a newer program
    for (const QString& sql : CreateTableStatements(*FindSchemaTable(QStringLiteral("savekey")), db.Engine())) db.Execute(sql);
}

} // namespace

const QList<TSchemaStep>& SchemaSteps() {
    // UpgradeSchema finds each step by its ToVersion, not by its place in this list.
    static const QList<TSchemaStep> steps{{.ToVersion = 2, .Apply = AddSummaryTemplates},
                                          {.ToVersion = 3, .Apply = UniqueCommissionSales},
                                          {.ToVersion = 4, .Apply = IndexGoodsListOrder},
                                          {.ToVersion = 5, .Apply = AddFinanceReportTemplates},
                                          {.ToVersion = 6, .Apply = AddSaveKeys}};
    return steps;
}

QString SchemaUpgradeBackupFile(int fromVersion) {
    QString folder = TBackupSettings::Load().BackDir.trimmed();
    // An empty setting falls back to the user's home folder for a server database and to the
    // SQLite file's own folder otherwise, e.g. upgrade-v3-<timestamp>.bak there.
    if (folder.isEmpty())
        folder = Database.IsSqlServer()
                     ? QDir::homePath()
                     : QFileInfo(Database.ConnectionValue(QStringLiteral("Data Source"))).absolutePath();
    return QDir(folder).filePath(QStringLiteral("upgrade-v%1-%2.bak")
                                     .arg(fromVersion)
                                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))));
}

QString UpgradeSchema(const QList<TSchemaStep>& steps, int targetVersion) {
    const int version = SchemaVersion(Database);
    // Version 0 is taken as a database not yet initialised: neither case writes a backup.
    if (version == 0 || version == targetVersion) return {};
    if (version > targetVersion)
        throw Exception(QStringLiteral("数据库来自更新版本的程序 (数据库版本 %1, 本程序 %2), 请使用新版本的程序.")
                            .arg(version)
                            .arg(targetVersion));
    const QString backup = SchemaUpgradeBackupFile(version);
    // A backup that fails throws before any step runs.
    TBackup::BackupTo(backup);
    for (int next = version + 1; next <= targetVersion; ++next) {
        const auto step = std::find_if(steps.begin(), steps.end(), [next](const TSchemaStep& s) { return s.ToVersion == next; });
        // The steps before this one stay committed, so the database remains at the last version
        // reached.
        if (step == steps.end())
            throw Exception(QStringLiteral("没有升级到数据库版本 %1 的步骤; 升级前的备份: %2").arg(next).arg(backup));
        try {
            // The step and the version update share one transaction, so the stored version moves
            // only together with the step's changes.
            TransactionGuard tx(Database);
            step->Apply(Database);
            Database.Execute(QStringLiteral("update %1 set Version=:Version").arg(QLatin1String(SchemaVersionTable)),
                             {DBParam(QStringLiteral("Version"), next)});
            tx.commit();
        } catch (const Exception& e) {
            // E.g. going from 2 to 6 with step 4 failing leaves the database at 3. Only Exception
            // is rewrapped; any other exception passes through as it is.
            throw Exception(QStringLiteral("数据库升级到版本 %1 失败, 已回滚: %2; 升级前的备份: %3").arg(next).arg(e.Message(), backup));
        }
    }
    return backup;
}
