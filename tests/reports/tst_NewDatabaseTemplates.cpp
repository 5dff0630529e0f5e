/*
 * Checks that creating a database with the default-template step added fills the report table with
 * one row per default template, numbered from 1.
 */
#include "core/TRecordSet.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "support/DbTest.h"

class NewDatabaseTemplates : public DbTest {
protected:
    void TearDown() override {
        // Clears the steps a test added before the base teardown runs.
        ClearCreationSteps();
        DbTest::TearDown();
    }
};
INSTANTIATE_DB_TEST(NewDatabaseTemplates);

TEST_P(NewDatabaseTemplates, ANewDatabaseComesWithEveryDefaultTemplate) {
    AddCreationStep(InsertDefaultTemplates);
    CreateDatabase(Database);
    SharedSet.Open("select count(*) as n, min(Id) as first from report");
    EXPECT_EQ(SharedSet.FieldByName("n")->AsInteger(), DefaultTemplates().size());
    EXPECT_EQ(SharedSet.FieldByName("first")->AsInteger(), 1);
}
