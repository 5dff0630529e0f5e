// Data clearing: which tables each range empties and in what order, what stays, and that a
// failing delete leaves everything as it was.

#include "core/Errors.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"
#include "support/SchemaTest.h"
#include "tools/TDataClearing.h"

#include <QSqlQuery>

namespace {

// Returns -1 when the query yields no row, so such a result can never pass for an empty table's
// count of 0.
int Count(const QString& table) {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select count(*) from %1").arg(SqlName(table)));
    return q.next() ? q.value(0).toInt() : -1;
}

// Tables that neither clearing range may list or empty; the fixture tests compare their row counts
// before and after a clear.
const QStringList KeptTables{"operator", "Company",  "keyvalue", "options", "report", "syscols",
                             "link",     "districts", "bizhong",  "sizes",   "fn_income_item", "salemancutformula"};

// Fills the demo firm and then adds one carry-forward header with one stock line, so the carry
// tables hold rows before any clear. SetUp returns early when the engine is skipped, and then
// nothing is filled.
class DataClearingTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        if (IsSkipped()) return;
        DemoOptions firm;
        firm.endDate = QDate(2013, 12, 31);
        FillDemoData(Database, firm);
        Database.Execute("insert into carry(Id,EndDate) values(1," + Database.DateToSql(QDate(2013, 6, 30)) + ")");
        // MastId 1 points at the carry header just inserted, so the header has to go in first.
        Database.Execute("insert into carrystock(MastId,HouseId,WareId,Qty,Price) values(1,1,1,2,3)");
    }
    // Maps each table to its row count, so a whole set of tables can be compared before and after
    // a clear with one EXPECT_EQ.
    QMap<QString, int> Counts(const QStringList& tables) {
        QMap<QString, int> counts;
        for (const QString& t : tables) counts[t] = Count(t);
        return counts;
    }
};

} // namespace

INSTANTIATE_DB_TEST(DataClearingTest);

// A plain TEST with no database: it checks only the range lists against the schema definitions.
TEST(DataClearingTables, BusinessDataIsEveryDocumentAndCarryForwardTableEachBeforeWhatItRefersTo) {
    const QStringList business = TDataClearing::Tables(TClearRange::BusinessData);
    QStringList expected{"carrystock", "carryshldin", "carryshldout", "carry",         "paymentdl",
                         "payment",    "receiptdl",   "receipt",      "buydlsizes",    "buydl",
                         "buy",        "salemancutdl", "salemancut",  "saledlsizes",   "saledl",
                         "sale",       "movedlsizes", "movedl",       "move",          "regulatedlsizes",
                         "regulatedl", "regulate",    "fn_shouldin",  "fn_shouldout",  "fn_income",
                         "fn_outlay",  "fn_bnktransfer"};
    // Both lists are sorted before comparing, so this checks membership only; the order is checked
    // by the reference loop further down.
    QStringList sorted = business, sortedExpected = expected;
    sorted.sort();
    sortedExpected.sort();
    EXPECT_EQ(sorted, sortedExpected);

    const QStringList all = TDataClearing::Tables(TClearRange::AllData);
    // Master tables are emptied only by AllData, never by BusinessData.
    for (const char* master : {"fn_bank", "employee", "client", "supplier", "ware", "warehouse", "wareclass"}) {
        EXPECT_TRUE(all.contains(master)) << master;
        EXPECT_FALSE(business.contains(master)) << master;
    }
    for (const QString& kept : KeptTables) EXPECT_FALSE(all.contains(kept)) << kept.toStdString();
    // A table is emptied before every table it refers to.
    for (const QStringList& list : {business, all})
        for (int i = 0; i < list.size(); ++i)
            for (const TColumnDef& c : FindSchemaTable(list[i])->columns) {
                // A reference such as "client(Id)" yields "client", the text before the first
                // parenthesis.
                const QString referenced = c.references.section('(', 0, 0);
                // References to tables outside the list, such as the kept ones, impose no order.
                if (list.contains(referenced)) {
                    // The referenced table must sit later in the list; for example, a table at
                    // index 0 that refers to one at index 3 passes because 3 > 0.
                    EXPECT_GT(list.indexOf(referenced), i) << list[i].toStdString();
                }
            }
}

TEST_P(DataClearingTest, ClearingBusinessDataLeavesMasterDataAndSettings) {
    const QStringList master{"ware", "client", "supplier", "warehouse", "employee", "fn_bank", "wareclass"};
    const auto keptBefore = Counts(KeptTables + master);
    // These guards make sure the demo data really filled the document tables; otherwise the
    // zero-count checks below would pass on empty tables.
    ASSERT_GT(Count("sale"), 0);
    ASSERT_GT(Count("receiptdl"), 0);
    TDataClearing::Clear(TClearRange::BusinessData);
    for (const QString& t : TDataClearing::Tables(TClearRange::BusinessData)) EXPECT_EQ(Count(t), 0) << t.toStdString();
    EXPECT_EQ(Counts(KeptTables + master), keptBefore);
    // Equal counts alone would also hold for an empty goods table, so this checks that goods are
    // still present.
    EXPECT_GT(Count("ware"), 0);
}

TEST_P(DataClearingTest, ClearingAllDataKeepsTheOperatorsAndSettings) {
    const auto keptBefore = Counts(KeptTables);
    TDataClearing::Clear(TClearRange::AllData);
    for (const QString& t : TDataClearing::Tables(TClearRange::AllData)) EXPECT_EQ(Count(t), 0) << t.toStdString();
    EXPECT_EQ(Counts(KeptTables), keptBefore);
    // The operator "sa" can still be loaded after AllData, so the operator table keeps its rows.
    TOperator sa;
    sa.Load(QStringLiteral("sa"));
    EXPECT_EQ(sa.LoginId, QStringLiteral("sa"));
}

// The foreign key from extra to client row 1 makes the delete of client fail partway through the
// list. Every table emptied before it must be restored, and no transaction may be left open.
TEST_P(DataClearingTest, AFailingDeleteRollsEveryTableBack) {
    // A table from outside the schema that still refers to a customer keeps it from going.
    Database.Execute("create table extra (Id integer primary key, ClientId integer references client(Id))");
    Database.Execute("insert into extra (Id, ClientId) values (1, 1)");
    const QStringList all = TDataClearing::Tables(TClearRange::AllData);
    const auto before = Counts(all);
    EXPECT_THROW(TDataClearing::Clear(TClearRange::AllData), Exception);
    EXPECT_FALSE(Database.InTransaction());
    EXPECT_EQ(Counts(all), before);
}

TEST_P(DataClearingTest, OnlyAnOperatorWithTheClearingRightClears) {
    Operator.Clear();
    Operator.LoginId = QStringLiteral("clerk");
    // The comma-delimited rights list lacks the right that Clear checks, so Clear aborts before
    // deleting anything and shows exactly one message box.
    Operator.Rights = QStringLiteral(",16,17,");
    const int sales = Count("sale");
    EXPECT_THROW(TDataClearing::Clear(TClearRange::BusinessData), EAbort);
    EXPECT_EQ(Count("sale"), sales);
    EXPECT_EQ(messages.boxes.size(), 1);
}
