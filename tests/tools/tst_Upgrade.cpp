// Database upgrades: the stored scripts (one transaction, messages before it, sa only, saved
// by state) and the schema's own steps run when an older database is opened.

#include "core/Errors.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "reports/TReportTemplate.h"
#include "support/SchemaTest.h"
#include "tools/SchemaUpgrade.h"
#include "tools/TBackup.h"
#include "tools/TUpgradeScript.h"
#include "tools/TUpgradeSet.h"
#include "tools/TableChecksums.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <tuple>

namespace {

// Returns -1 when the query yields no row, so a missing row can be told apart from a count of 0.
int Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// Updates every row of dbversion, which winds the database back so that UpgradeSchema treats it as
// older.
void SetVersion(int version) { Database.Execute("update dbversion set Version=:V", {DBParam("V", version)}); }

// Each test gets its own empty temporary folder; it serves as the script's directory for %DIR and
// the old file name, and as the backup directory in the schema tests.
class UpgradeTest : public SchemaTest {
protected:
    bool Run(const QString& script) { return TUpgradeScript::Run(script, folder.path()); }
    QTemporaryDir folder;
};

} // namespace

INSTANTIATE_DB_TEST(UpgradeTest);

// The script's first line names the old database file; the remaining lines are comments, blanks,
// messages, questions and statements.
TEST_P(UpgradeTest, AScriptRunsItsStatementsInOneTransactionAfterItsMessages) {
    int progressed = 0;
    const bool ok = TUpgradeScript::Run(
        "olddb\n"
        "// comments, blanks and messages are not statements\n"
        "\n"
        "msg:开始升级\n"
        "insert into upgrade(Id,Version,SqlText) values(1,'a','%DIR')\n"
        "   \n"
        "cnf:继续吗?\n"
        "insert into upgrade(Id,Version,SqlText) values(2,'b','%mdb')\n",
        folder.path(), [&](int count, int position) {
            // The count is 2 because only the two insert lines are statements; the comment, the
            // blank and whitespace-only lines, and the msg and cnf lines are not counted.
            EXPECT_EQ(count, 2);
            progressed = position;
        });
    EXPECT_TRUE(ok) << messages.Last().toStdString();
    // The callback's last position equals the count, so progress reached the final statement.
    EXPECT_EQ(progressed, 2);
    // Both the msg line and the cnf question are shown, each with a leading "\r\n", and in script
    // order.
    EXPECT_EQ(messages.Texts(), (QStringList{"\r\n开始升级", "\r\n继续吗?"}));
    QSqlQuery texts = Database.OpenQuery("select SqlText from upgrade order by Id");
    ASSERT_TRUE(texts.next());
    // %DIR is replaced by the script folder itself.
    EXPECT_EQ(texts.value(0).toString(), folder.path());
    ASSERT_TRUE(texts.next());
    // %mdb is replaced by the old file name from the first line, joined to the script folder.
    EXPECT_EQ(texts.value(0).toString(), QDir(folder.path()).filePath("olddb"));
}

// The first insert succeeds and the second fails, so this checks that the earlier statement is
// undone and the third never runs.
TEST_P(UpgradeTest, AFailingStatementRollsTheWholeScriptBackAndSaysWhichLine) {
    EXPECT_FALSE(Run("olddb\n"
                     "insert into warehouse(Id,Name) values(1,'总仓')\n"
                     "insert into no_such_table values(1)\n"
                     "insert into warehouse(Id,Name) values(2,'门店')\n"));
    EXPECT_EQ(Scalar("select count(*) from warehouse"), 0);
    // No transaction may be left open after the failure, or later writes would join it.
    EXPECT_FALSE(Database.InTransaction());
    EXPECT_TRUE(messages.Last().contains("对不起! 数据库升级失败.详细如下:")) << messages.Last().toStdString();
    // The message quotes the failing statement as written in the script.
    EXPECT_TRUE(messages.Last().contains("附当时语句是:insert into no_such_table values(1)"));
}

// The question comes after the insert in the script, yet the insert is not run, because the
// questions are put before any statement.
TEST_P(UpgradeTest, CancelAtAQuestionRunsNothing) {
    messages.answers = {TMsgResult::Cancel};
    EXPECT_FALSE(Run("olddb\ninsert into warehouse(Id,Name) values(1,'总仓')\ncnf:继续吗?\n"));
    EXPECT_EQ(Scalar("select count(*) from warehouse"), 0);
}

TEST_P(UpgradeTest, EmptyScriptsMissingOldFilesAndOtherOperatorsAreRefusedBeforeAnyStatement) {
    // A script with only whitespace is refused with its own message.
    EXPECT_FALSE(Run("  \n\n"));
    EXPECT_EQ(messages.Last(), "\r\n升级文件为空白\t");
    // The old file named on the first line must exist in the script folder, and the message gives
    // its full path.
    EXPECT_FALSE(Run("old.mdb\ninsert into warehouse(Id,Name) values(1,'总仓')\n"));
    EXPECT_EQ(messages.Last(), "\r\n旧版数据库文件不存在:" + QDir(folder.path()).filePath("old.mdb") + "\t");
    // A script with no statements still succeeds.
    EXPECT_TRUE(Run("olddb\n// nothing but a comment\nmsg:好\n"));
    Operator.LoginId = QStringLiteral("wang");
    // Any login other than sa aborts with EAbort, and the warehouse row is not written.
    EXPECT_THROW(Run("olddb\ninsert into warehouse(Id,Name) values(1,'总仓')\n"), EAbort);
    EXPECT_EQ(Scalar("select count(*) from warehouse"), 0);
}

// The first set is saved and destroyed inside the block, so the second set reads its versions back
// from the table.
TEST_P(UpgradeTest, TheScriptSetSavesNewChangedAndDeletedVersions) {
    {
        TUpgradeSet scripts;
        scripts.AddVersion("v1");
        scripts.SetCurrentScript("old1\nselect 1");
        scripts.AddVersion("v2");
        scripts.SaveAll();
    }
    TUpgradeSet scripts;
    EXPECT_EQ(scripts.Versions(), (QStringList{"v1", "v2"}));
    ASSERT_TRUE(scripts.LocateVersion("v1"));
    EXPECT_EQ(scripts.SqlTextFld->AsString(), "old1\nselect 1");
    scripts.RenameCurrent("v1a");
    ASSERT_TRUE(scripts.LocateVersion("v2"));
    scripts.DeleteCurrent();
    EXPECT_EQ(scripts.Versions(), QStringList{"v1a"});
    scripts.AddVersion("v3");
    scripts.SaveAll();
    // A brand-new set reads back the rename, the delete and v3 together.
    EXPECT_EQ(TUpgradeSet().Versions(), (QStringList{"v1a", "v3"}));
    // The deleted row goes first, so the new one takes the next key after the rows left.
    EXPECT_EQ(Scalar("select count(*) from upgrade"), 2);
}

TEST_P(UpgradeTest, AnOlderDatabaseIsBackedUpThenUpgradedStepByStep) {
    // Backups go to the test folder, so the returned path can be checked to lie inside it.
    TBackupSettings{.TypeId = 0, .BackDir = folder.path()}.Save();
    SetVersion(1);
    const TTableChecksums before = TableChecksums(Database);
    const QList<TSchemaStep> steps{
        {.ToVersion = 2, .Apply = [](TDatabase& db) { db.Execute("create table extra2 (Id integer)"); }},
        {.ToVersion = 3, .Apply = [](TDatabase& db) { db.Execute("insert into extra2 (Id) values (3)"); }}};
    // From version 1 both steps run in ascending order, and a backup is taken first; its path is
    // returned.
    const QString backup = UpgradeSchema(steps, 3);
    ASSERT_TRUE(QFile::exists(backup)) << backup.toStdString();
    EXPECT_TRUE(backup.startsWith(folder.path()));
    EXPECT_EQ(SchemaVersion(Database), 3);
    EXPECT_EQ(Scalar("select count(*) from extra2"), 1);
    // Opening a current database again does nothing.
    EXPECT_EQ(UpgradeSchema(steps, 3), QString());

    // The backup holds the database as it was.
    TBackup::RestoreFrom(backup);
    // Restoring the backup brings back version 1 and the same checksums for every table, so the
    // backup holds the state from before any step.
    EXPECT_EQ(SchemaVersion(Database), 1);
    EXPECT_EQ(ChecksumDifference(before, TableChecksums(Database)), QString());
}

TEST_P(UpgradeTest, AFailingStepRollsBackToTheLastVersionAndANewerDatabaseIsRefused) {
    TBackupSettings{.TypeId = 0, .BackDir = folder.path()}.Save();
    SetVersion(1);
    const QList<TSchemaStep> steps{
        {.ToVersion = 2, .Apply = [](TDatabase& db) { db.Execute("create table extra2 (Id integer)"); }},
        {.ToVersion = 3,
         .Apply = [](TDatabase& db) {
             db.Execute("insert into extra2 (Id) values (3)");
             db.Execute("insert into no_such_table values (1)");
         }}};
    // Step 3 inserts and then fails; the step is rolled back as a whole while step 2 stays
    // committed.
    EXPECT_THROW(UpgradeSchema(steps, 3), Exception);
    EXPECT_FALSE(Database.InTransaction());
    EXPECT_EQ(SchemaVersion(Database), 2);
    // The count is 0, not 1, because the insert made by the failing step 3 was undone with it.
    EXPECT_EQ(Scalar("select count(*) from extra2"), 0);

    // An empty step list with target 1 against a database at version 2 throws and leaves the
    // version unchanged.
    EXPECT_THROW(UpgradeSchema({}, 1), Exception); // version 2 opened by a program of version 1
    EXPECT_EQ(SchemaVersion(Database), 2);
}

// Databases made before version 2 lack the summary windows' templates: each summary group
// without one gains its default, once; a group with a template of the user's keeps it alone.
TEST_P(UpgradeTest, Version2GivesEachSummaryGroupWithoutATemplateItsDefaultOnce) {
    TBackupSettings{.TypeId = 0, .BackDir = folder.path()}.Save();
    InsertDefaultTemplates(Database);
    // Empties the 36 groups from 59 to 94, then gives group 60 a template of the user's own, so
    // one group in the range has a template and the other 35 do not.
    Database.Execute("delete from report where GrpId between 59 and 94");
    Database.Execute("insert into report(Id,GrpId,Title,Fr3File)values(1000,60,:Title,:Xml)",
                     {DBParam("Title", QStringLiteral("我的采购汇总表"))}, {{QStringLiteral("Xml"), QByteArray("<mine/>")}});
    const int others = Scalar("select count(*) from report where GrpId<59 or GrpId>94");
    SetVersion(1);
    // Only the first schema step is taken, so this test exercises version 2 alone.
    const QList<TSchemaStep> step2{SchemaSteps().front()};

    UpgradeSchema(step2, 2);
    EXPECT_EQ(SchemaVersion(Database), 2);
    // Groups 59 to 94 end with one row each: 35 new defaults plus the user's row in group 60.
    EXPECT_EQ(Scalar("select count(*) from report where GrpId between 59 and 94"), 36);
    EXPECT_EQ(Scalar("select count(distinct GrpId) from report where GrpId between 59 and 94"), 36);
    // Groups outside the range are left untouched.
    EXPECT_EQ(Scalar("select count(*) from report where GrpId<59 or GrpId>94"), others);
    QSqlQuery mine = Database.OpenQuery("select Id, Title, Fr3File from report where GrpId=60");
    ASSERT_TRUE(mine.next());
    EXPECT_EQ(mine.value(0).toInt(), 1000);
    EXPECT_EQ(mine.value(1).toString(), QStringLiteral("我的采购汇总表"));
    EXPECT_EQ(mine.value(2).toByteArray(), QByteArray("<mine/>"));
    for (const TDefaultTemplate& t : DefaultTemplates()) {
        // Group 60 is skipped because it keeps the user's row instead of a default.
        if (t.GrpId < 59 || t.GrpId > 94 || t.GrpId == 60) continue;
        QSqlQuery added = Database.OpenQuery("select Title, Fr3File from report where GrpId=:G", {DBParam("G", t.GrpId)});
        ASSERT_TRUE(added.next()) << t.GrpId;
        EXPECT_EQ(added.value(0).toString(), t.Title) << t.GrpId;
        EXPECT_EQ(added.value(1).toByteArray(), t.Xml) << t.GrpId;
    }
    // As a spot check, group 71 holds exactly one row, carrying its default title.
    EXPECT_EQ(Scalar("select count(*) from report where GrpId=71 and Title='销售汇总表'"), 1);

    // Again from version 1: nothing more.
    SetVersion(1);
    // A second run from version 1 finds a template in every group and adds nothing.
    UpgradeSchema(step2, 2);
    EXPECT_EQ(Scalar("select count(*) from report where GrpId between 59 and 94"), 36);
}

// Version 3 makes a sale unique on the commission lines; a database with a sale on two
// commissions is not changed, and the message names them.
TEST_P(UpgradeTest, VersionThreeMakesASaleUniqueOnTheCommissionLines) {
    TBackupSettings{.TypeId = 0, .BackDir = folder.path()}.Save();
    // Dropping the unique index lets the test store a sale on two commission lines, which version
    // 3 must then detect.
    Database.Execute("drop index ux_salemancutdl_saleid");
    SetVersion(2);
    Database.Execute("insert into sale (Id, Code) values (1, 'XS1')");
    Database.Execute("insert into salemancut (Id, Code) values (1, 'ST1')");
    Database.Execute("insert into salemancut (Id, Code) values (2, 'ST2')");
    Database.Execute("insert into salemancutdl (dlId, MastId, SaleId) values (1, 1, 1)");
    Database.Execute("insert into salemancutdl (dlId, MastId, SaleId) values (2, 2, 1)");
    try {
        // With no arguments, UpgradeSchema goes to the current version using all the schema steps.
        UpgradeSchema();
        ADD_FAILURE() << "upgraded with a sale on two commissions";
    } catch (const Exception& e) {
        // The message lists each offending pair as sale code and commission code, separated by
        // commas.
        EXPECT_TRUE(e.Message().contains("XS1 (ST1), XS1 (ST2)")) << e.what();
    }
    EXPECT_EQ(SchemaVersion(Database), 2);

    // Once the duplicate is removed, the upgrade runs through, and the rebuilt index refuses the
    // same duplicate again.
    Database.Execute("delete from salemancutdl where dlId=2");
    UpgradeSchema();
    EXPECT_EQ(SchemaVersion(Database), CurrentSchemaVersion);
    EXPECT_THROW(Database.Execute("insert into salemancutdl (dlId, MastId, SaleId) values (2, 2, 1)"), EDatabaseError);
}

// Version 4 indexes the goods list's order; a database that has the index already keeps it.
TEST_P(UpgradeTest, VersionFourIndexesTheGoodsListOrder) {
    TBackupSettings{.TypeId = 0, .BackDir = folder.path()}.Save();
    // Creating an index under the name only fails while that name exists, so this statement serves
    // as a probe that the index is there.
    const QString taken = "create index ix_ware_listorder on ware (Id)"; // fails while the name is taken
    EXPECT_THROW(Database.Execute(taken), EDatabaseError);
    SetVersion(3);
    // Upgrading with the index already in place must not fail.
    UpgradeSchema(SchemaSteps(), 4);
    EXPECT_EQ(SchemaVersion(Database), 4);

    // With the index dropped, step 4 creates it, and the probe fails again afterwards.
    Database.Execute("drop index ix_ware_listorder");
    SetVersion(3);
    UpgradeSchema(SchemaSteps(), 4);
    EXPECT_EQ(SchemaVersion(Database), 4);
    EXPECT_THROW(Database.Execute(taken), EDatabaseError);
}

// Version 5 gives the account ledger, the profit summary and the cost-rate reports their
// default templates where the group has none; a group with a template, the user's own or the
// plain list older programs made, keeps it alone.
TEST_P(UpgradeTest, VersionFiveAddsTheFinanceReportTemplatesOnlyWhereAGroupHasNone) {
    TBackupSettings{.TypeId = 0, .BackDir = folder.path()}.Save();
    InsertDefaultTemplates(Database);
    // Empties the four groups, then gives 34 the plain list template and 43 a template of the
    // user's own; 53 and 44 stay without any.
    Database.Execute("delete from report where GrpId in (53, 34, 43, 44)");
    const QByteArray plain = ListTemplate(QStringLiteral("利润汇总表")).ToXml();
    Database.Execute("insert into report(Id,GrpId,Title,Fr3File)values(1000,34,:Title,:Xml)",
                     {DBParam("Title", QStringLiteral("利润汇总表"))}, {{QStringLiteral("Xml"), plain}});
    Database.Execute("insert into report(Id,GrpId,Title,Fr3File)values(1001,43,:Title,:Xml)",
                     {DBParam("Title", QStringLiteral("我的成本率"))}, {{QStringLiteral("Xml"), QByteArray("<mine/>")}});
    // Counts the rows in every other group, which step 5 must leave alone.
    const int others = Scalar("select count(*) from report where GrpId not in (53, 34, 43, 44)");
    SetVersion(4);

    // The second pass starts from version 4 again, now with all four groups filled, and must add
    // no duplicates.
    for (int run = 0; run < 2; ++run) { // the second time from version 4 again: nothing more
        UpgradeSchema(SchemaSteps(), 5);
        EXPECT_EQ(SchemaVersion(Database), 5);
        EXPECT_EQ(Scalar("select count(*) from report where GrpId not in (53, 34, 43, 44)"), others);
        for (const auto& [group, id, xml] : QList<std::tuple<int, int, QByteArray>>{
                 {34, 1000, plain}, {43, 1001, QByteArray("<mine/>")}}) {
            QSqlQuery kept = Database.OpenQuery("select Id, Fr3File from report where GrpId=:G", {DBParam("G", group)});
            ASSERT_TRUE(kept.next()) << group;
            EXPECT_EQ(kept.value(0).toInt(), id);
            EXPECT_EQ(kept.value(1).toByteArray(), xml);
            // Exactly one row is left in each of groups 34 and 43: the kept one.
            EXPECT_FALSE(kept.next()) << group;
        }
        for (const TDefaultTemplate& t : DefaultTemplates()) {
            if (t.GrpId != 53 && t.GrpId != 44) continue;
            QSqlQuery added = Database.OpenQuery("select Id, Title, Fr3File from report where GrpId=:G", {DBParam("G", t.GrpId)});
            ASSERT_TRUE(added.next()) << t.GrpId;
            // The new defaults take keys after the existing maximum of 1001.
            EXPECT_GT(added.value(0).toInt(), 1001) << t.GrpId;
            EXPECT_EQ(added.value(1).toString(), t.Title) << t.GrpId;
            EXPECT_EQ(added.value(2).toByteArray(), t.Xml) << t.GrpId;
            EXPECT_FALSE(added.next()) << t.GrpId;
        }
        // Winds the version back for the second pass.
        SetVersion(4);
    }
}
