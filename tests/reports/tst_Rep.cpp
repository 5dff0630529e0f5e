/*
 * Tests the report template store. TRep creates, loads, saves, renames and deletes rows of the
 * report table, and TRepSet lists the templates of one group. Each RepStore test runs against the
 * database its SchemaTest base provides. StoredFile reads the stored template bytes back with SQL
 * so they can be compared with what TRep holds. Further tests cover installing the default
 * templates, refusing changes without the design right, and the firm and operator variables of
 * TProjRep.
 */
#include "ReportFixtures.h"
#include "core/TDatabase.h"
#include "core/TOperator.h"
#include "core/Errors.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TRepSet.h"
#include "support/SchemaTest.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class RepStore : public SchemaTest {
protected:
    QByteArray StoredFile(int id) {
        QSqlQuery q = Database.OpenQuery("select Fr3File from report where Id=:Id", {DBParam("Id", id)});
        // An id with no row gives an empty byte array rather than failing.
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }
};
INSTANTIATE_DB_TEST(RepStore);

}  // namespace

TEST_P(RepStore, GivesTheFirstTemplateId1AndLaterOnesTheHighestOverAllGroupsPlus1) {
    TRep rep;
    EXPECT_EQ(rep.NewTemplate("销售单", 2), 1);
    // A row added by hand in group 7 with Id 40 shows that new ids come from the highest Id in the
    // whole table, not per group: 40 + 1 = 41.
    Database.Execute("insert into report(Id,GrpId,Title)values(40,7,'x')");
    EXPECT_EQ(rep.NewTemplate("采购单", 1), 41);
    EXPECT_EQ(rep.NewTemplate("另一个", 2), 42);
    TRepSet set;
    set.Query(2);
    // Only the two templates made in group 2 are listed; the one in group 1 is not.
    ASSERT_EQ(set.RecordCount(), 2);
    set.DataSet()->First();
    EXPECT_EQ(set.TitleField->AsString(), "另一个");   // title order
    EXPECT_EQ(set.IdField->AsInteger(), 42);
}

TEST_P(RepStore, SavesLoadsRenamesAndDeletesATemplate) {
    TRep rep;
    const int id = rep.NewTemplate("销售单", 2);
    rep.Load(id);
    EXPECT_TRUE(rep.Template().IsEmpty());   // new templates are empty until designed
    rep.Template() = ListTemplate("销售单");
    rep.SaveTemplate();

    TRep other;
    other.Load(id);
    EXPECT_EQ(other.Template(), rep.Template());
    EXPECT_EQ(other.TemplateId(), id);

    other.RenameTemplate(id, "销售单(A5)");
    TRepSet set;
    set.Query(2);
    EXPECT_EQ(set.TitleField->AsString(), "销售单(A5)");
    other.DeleteTemplate(id);
    set.Query(2);
    EXPECT_TRUE(set.IsEmpty());
}

TEST_P(RepStore, SavingARowThatIsGoneInsertsIt) {
    TRep rep;
    // Id 9 has no row, so the save has to insert it rather than update nothing.
    rep.SetTemplateId(9);
    rep.Template() = ListTemplate("x");
    rep.SaveTemplate();
    EXPECT_EQ(TReportTemplate::FromXml(StoredFile(9)), rep.Template());
}

TEST_P(RepStore, SavingAfterOpeningAFileWritesThatFileIntoTheTemplatesRow) {
    QTemporaryDir dir;
    const QString file = dir.filePath("other.Fr3");
    {
        TRep source;
        source.Template() = DocumentTemplate("来自文件", true);
        source.SaveToFile(file);
    }
    TRep rep;
    const int id = rep.NewTemplate("销售单", 2);
    rep.Load(id);
    // Loading a file replaces the layout but keeps the id of the loaded row, so the save below
    // goes to that row.
    rep.LoadFromFile(file);
    EXPECT_EQ(rep.TemplateId(), id);
    rep.SaveTemplate();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(TReportTemplate::FromXml(StoredFile(id)).Pages, TReportTemplate::FromXml(f.readAll()).Pages);
    // the file's layout under the template's own name: the list, preview and PDF agree
    EXPECT_EQ(TReportTemplate::FromXml(StoredFile(id)).Title, "销售单");
    QSqlQuery title = Database.OpenQuery("select Title from report where Id=:Id", {DBParam("Id", id)});
    ASSERT_TRUE(title.next());
    EXPECT_EQ(title.value(0).toString(), "销售单");
}

TEST_P(RepStore, InstallsTheDefaultTemplatesWithIdsFrom1) {
    InsertDefaultTemplates(Database);
    TRepSet set;
    set.Query(2);
    ASSERT_EQ(set.RecordCount(), 1);
    // After the defaults are installed, the only template in group 2 has Id 2.
    EXPECT_EQ(set.IdField->AsInteger(), 2);
    TRep rep;
    rep.Load(2);
    EXPECT_FALSE(rep.Template().IsEmpty());
    // The next id follows the highest default id; with ids from 1 that is their count plus 1.
    EXPECT_EQ(rep.NewTemplate("新", 2), DefaultTemplates().size() + 1);
}

TEST_P(RepStore, RefusesToChangeTemplatesWithoutTheDesignRight) {
    TRep rep;
    const int id = rep.NewTemplate("销售单", 2);
    // The operator becomes a clerk whose rights list holds only 10002, not the right the refusal
    // message names as 10003.
    Operator.Clear();
    Operator.LoginId = "clerk";
    Operator.Rights = ",10002,";
    EXPECT_THROW(rep.NewTemplate("x", 2), EAbort);
    EXPECT_THROW(rep.RenameTemplate(id, "x"), EAbort);
    EXPECT_THROW(rep.DeleteTemplate(id), EAbort);
    rep.SetTemplateId(id);
    EXPECT_THROW(rep.SaveTemplate(), EAbort);
    EXPECT_THROW(rep.Design(id), EAbort);
    EXPECT_EQ(messages.Last(), "\r\n对不起,您没有该功能的操作权限,请与管理员联系(10003).\t");
    rep.Preview(id);   // printing needs no design right
    TRepSet set;
    set.Query(2);
    // The refused rename left the title unchanged.
    EXPECT_EQ(set.TitleField->AsString(), "销售单");
}

TEST(ProjRep, CarriesTheFirmAndOperatorAsVariables) {
    SetCompanyVariablesSource([] { return TCompanyVariables{"华联", "021-1", "", "上海", "200000", "sa"}; });
    TProjRep rep;
    // The source is reset once the report is built, so the values below were read at construction.
    SetCompanyVariablesSource(nullptr);
    QStringList names;
    for (const auto& v : rep.Variables()) names << v.first;
    EXPECT_EQ(names, QStringList({"u_Company", "u_Tel", "u_Fax", "u_Address", "u_Zip", "u_Operator"}));
    EXPECT_EQ(rep.VariableValue("u_Company"), "华联");
    // An empty fax comes back as a single space.
    EXPECT_EQ(rep.VariableValue("u_Fax"), " ");
    EXPECT_EQ(rep.VariableValue("u_Operator"), "sa");
}
