#include "core/BulkWrite.h"
#include "core/Errors.h"
#include "core/TNativeQuery.h"
#include "core/TRecordSet.h"
#include "support/DbTest.h"

// The native read hands rows over in batches on PostgreSQL (1,000, then twice as many each time
// up to 8,000), the next one asked for while the current one is read: the counts around the
// batches' ends are where rows could be lost or read twice.
class NativeQueryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Database.Execute("create table n (Id integer primary key, Amount double precision, BizDate date)");
    }
    // Rows first..last.
    void Fill(int first, int last) {
        QList<QVariantList> rows;
        for (int i = first; i <= last; ++i) rows << QVariantList{i, i / 4.0, QDate(2026, 1, 1).addDays(i % 365)};
        BulkInsert(Database, "n", {"Id", "Amount", "BizDate"}, rows);
    }
    int Rows() {
        SharedSet.Open("select count(*) as c from n");
        return SharedSet.FieldByName("c")->AsInteger();
    }
};
INSTANTIATE_DB_TEST(NativeQueryTest);

TEST_P(NativeQueryTest, EveryRowIsReadOnceWhateverTheCountAroundTheBatchSize) {
    int filled = 0;
    for (int count : {0, 1, 999, 1000, 1001, 3000, 3001, 7000, 14999, 15000, 15001, 23000, 23001}) {
        Fill(filled + 1, count);
        filled = count;
        qint64 ids = 0;
        int read = 0;
        TNativeQuery q(Database, "select Id, Amount, BizDate from n order by Id");
        while (q.Next()) {
            ++read;
            ids += q.Int(0);
            ASSERT_EQ(q.Int(0), read);
            ASSERT_DOUBLE_EQ(q.Double(1), read / 4.0);
            ASSERT_EQ(q.Date(2), QDate(2026, 1, 1).addDays(read % 365));
        }
        EXPECT_EQ(read, count);
        EXPECT_EQ(ids, qint64(count) * (count + 1) / 2) << count;
    }
}

TEST_P(NativeQueryTest, LeavingEarlyOrFailingLeavesTheConnectionUsable) {
    Fill(1, 45000);
    {
        TNativeQuery q(Database, "select Id from n order by Id");
        for (int i = 0; i < 15005; ++i) ASSERT_TRUE(q.Next());
        EXPECT_EQ(q.Int(0), 15005);
    }
    EXPECT_EQ(Rows(), 45000);
    EXPECT_THROW(TNativeQuery(Database, "select Id from no_such_table"), EDatabaseError);
    EXPECT_EQ(Rows(), 45000);
}
