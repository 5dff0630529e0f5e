/*
 * Tests TRecordSet and TQuerySet against a small ware table that SetUp creates with two rows and
 * one column the declared set does not know. WareSet declares three typed fields, and Open binds
 * them to result columns by name. A failed Open shows a message box and throws. MirrorInsert
 * updates only the local copy after the caller has written the row itself. SharedSet has no
 * declared fields and exposes whatever columns the query returns.
 */
#include "core/Errors.h"
#include "core/TQuerySet.h"
#include "core/TRecordSet.h"
#include "support/DbTest.h"

namespace {

class WareSet : public TRecordSet {
public:
    // AddField registers each field with its column name and caption and returns the pointer kept
    // in the members for direct access.
    WareSet() {
        IdFld = AddField<TIntegerField>("Id", "编号");
        CodeFld = AddField<TStringField>("Code", "货号");
        PriceFld = AddField<TCurrencyField>("Price", "单价");
    }
    TField *IdFld, *CodeFld, *PriceFld;
};

} // namespace

class SetsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Database.Execute("create table ware (Id integer primary key, Code varchar(20), Price double precision, "
                         "Extra varchar(10))");
        Database.Execute("insert into ware values (1, 'A', 1.5, 'x'), (2, 'B', 2.25, 'y')");
    }
};
INSTANTIATE_DB_TEST(SetsTest);

// Open returns the row count, 2, and leaves the cursor on the first row. FieldByName ignores case,
// and the undeclared Extra column is not added to the data set. SumOf adds Price over all rows:
// 1.5 + 2.25 = 3.75.
TEST_P(SetsTest, OpenMatchesDeclaredFieldsAndIgnoresTheRest) {
    WareSet set;
    EXPECT_EQ(set.Open("select * from ware order by Id"), 2);
    EXPECT_EQ(set.CodeFld->AsString(), "A");
    EXPECT_EQ(set.FieldByName("price")->AsFloat(), 1.5); // any case
    EXPECT_EQ(set.DataSet()->FindField("Extra"), nullptr);
    EXPECT_DOUBLE_EQ(set.SumOf(set.PriceFld), 3.75);
}

// A declared field missing from the result counts as a failed open. One message box shows the
// statement and the engine message, the set stays inactive, and RecordCount on it throws. A
// failing TQuerySet adds a second box.
TEST_P(SetsTest, FailedOpenShowsTheStatementAndTheEngineMessage) {
    WareSet set;
    EXPECT_THROW(set.Open("select Id, Code from ware"), EDatabaseError); // Price missing
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().startsWith("\r\nSQL语句错误,原文如下:\r\nselect Id, Code from ware\r\n\r\n错误提示:\r\n"));
    EXPECT_FALSE(set.Active());
    EXPECT_THROW(set.RecordCount(), EDatabaseError);

    TQuerySet query;
    EXPECT_THROW(query.Open("select nonsense from nowhere"), EDatabaseError);
    EXPECT_EQ(messages.boxes.size(), 2);
}

// Execute writes the row to the database with named parameters, and MirrorInsert adds the same row
// locally, so RecordCount reaches 3 without reopening. A second set opened with SqlText sees the
// same three rows, and Refresh reruns the query so the deleted row disappears.
TEST_P(SetsTest, WritesGoToTheDatabaseAndAreMirroredLocally) {
    WareSet set;
    set.Open("select Id, Code, Price from ware order by Id");
    const QVariantMap row{{"Id", 3}, {"Code", "C"}, {"Price", 9.99}};
    Database.Execute("insert into ware (Id, Code, Price) values (:Id, :Code, :Price)",
                     {DBParam("Id", 3), DBParam("Code", "C"), DBParam("Price", 9.99)});
    set.MirrorInsert(row);
    EXPECT_EQ(set.RecordCount(), 3);
    WareSet again;
    again.Open(set.SqlText());
    EXPECT_EQ(again.RecordCount(), 3);
    Database.Execute("delete from ware where Id = 1");
    again.Refresh();
    EXPECT_EQ(again.RecordCount(), 2);
}

// Lookup ignores case here too, so alias m is found as M. Reopening with a parameter replaces the
// earlier columns and leaves a single field.
TEST_P(SetsTest, SharedSetWithoutDeclaredFieldsSeesEveryColumn) {
    SharedSet.Open("select max(Id) as m, count(*) as n, max(Code) as c from ware");
    EXPECT_EQ(SharedSet.FieldByName("M")->AsInteger(), 2);
    EXPECT_EQ(SharedSet.FieldByName("n")->AsInteger(), 2);
    EXPECT_EQ(SharedSet.FieldByName("c")->AsString(), "B");
    SharedSet.Open("select Code from ware where Id = :Id", {DBParam("Id", 2)});
    EXPECT_EQ(SharedSet.DataSet()->FieldCount(), 1);
}
