/*
 * Tests operator login, password storage, rights checks and operator administration against a
 * newly created database for each instantiation of the DB fixture. The plain tests check how
 * rights strings are matched and formatted. The parameterised tests add operators through
 * TOperatorSet, then read them back with a local TOperator or the global Operator to check
 * passwords, rights, desktop layouts and the stored value. SetUp stores a desktop layout for sa
 * before every test, and the layout fallback test relies on it. TearDown clears the global
 * Operator so a login in one test does not carry into the next.
 */
#include "core/Errors.h"
#include "core/PasswordHash.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "core/TOperatorSet.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"

class OperatorTest : public DbTest {
protected:
    // Returns early when the base fixture skipped the test, so no schema is created without a
    // database. The sa layout saved here is the one an operator without a layout of their own is
    // expected to get.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        TOperator::SaveDesktopLayout("sa", "ClientAction1=10,20");
    }
    void TearDown() override {
        // The global Operator keeps whatever was last loaded or logged in, so it is cleared before
        // the base teardown.
        Operator.Clear();
        DbTest::TearDown();
    }
};
INSTANTIATE_DB_TEST(OperatorTest);

// Each right is wrapped in commas, so matching ",5," instead of "5" keeps 5 from matching inside
// 15 or 55. In ",16,,-9," two entries sit next to each other with doubled commas, and a negative
// number still matches.
TEST(Rights, TheCommasArePartOfTheTest) {
    EXPECT_TRUE(RightsContain(",5,", 5));
    EXPECT_FALSE(RightsContain(",5,", 55));
    EXPECT_FALSE(RightsContain(",5,", 15));
    EXPECT_FALSE(RightsContain(",55,", 5));
    EXPECT_TRUE(RightsContain(",16,,-9,", -9));
}

// Finds the two entries by their display text instead of by index. Choosing only the first must
// give right 55, and that string must also satisfy the second entry's right, so both share number
// 55. Index 10 yields right 16, which comes before 55 because output follows list order.
TEST(Rights, StockCountApprovalAloneAlsoGrantsPurchaseApproval) {
    const QList<TRightEntry>& list = RightsList();
    ASSERT_EQ(list.size(), 58);
    int stockCount = -1, purchase = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].Text == "盘点审核") stockCount = i;
        if (list[i].Text == "采购审核") purchase = i;
    }
    const QString rights = FormatRights({stockCount});
    EXPECT_EQ(rights, ",55,");
    EXPECT_TRUE(RightsContain(rights, list[purchase].Right)); // the editor shows both ticked
    EXPECT_EQ(FormatRights({stockCount, 10}), ",16,,55,"); // list order, not ticking order
}

// Case matters for both the password and the login id, so "WANG" does not find "wang". A failed
// Load leaves LoginId empty, and then even an empty password is refused. The seeded sa account
// accepts an empty password.
TEST_P(OperatorTest, OnlyTheRightPasswordOfAnExistingOperatorLogsIn) {
    TOperatorSet set;
    set.Add("wang", "秘密 pass", ",16,", "", "", "王");
    TOperator op;
    op.Load("wang");
    EXPECT_TRUE(op.CheckPassword("秘密 pass"));
    EXPECT_FALSE(op.CheckPassword("秘密 Pass"));
    op.Load("nobody");
    EXPECT_TRUE(op.LoginId.isEmpty());
    EXPECT_FALSE(op.CheckPassword(""));
    op.Load("sa");
    EXPECT_TRUE(op.CheckPassword(""));
    op.Load("WANG"); // case as typed
    EXPECT_TRUE(op.LoginId.isEmpty());
}

// Reads the raw column through SharedSet to show the stored value differs from the typed one and
// has the hash shape. The new password is then checked on a separately loaded TOperator, so the
// result comes from the database and not from the same object.
TEST_P(OperatorTest, PasswordsAreNeverStoredAsTyped) {
    TOperatorSet set;
    set.Add("li", "abc123", "", "", "", "李");
    SharedSet.Open("select [Password] from operator where LoginId='li'");
    const QString stored = SharedSet.DataSet()->CellValue(0, 0).toString();
    EXPECT_NE(stored, "abc123");
    EXPECT_TRUE(IsPasswordHash(stored));
    Operator.Load("li");
    Operator.SetPassword("new one");
    TOperator again;
    again.Load("li");
    EXPECT_TRUE(again.CheckPassword("new one"));
    EXPECT_FALSE(again.CheckPassword("abc123"));
}

// RequireRight returns true when the right is granted. When refused, it shows a message ending
// with the right number and throws EAbort; passing false as the second argument makes it return
// false instead. sa passes any right number, even ones outside the list, and RequireSa refuses
// clerk but accepts sa.
TEST_P(OperatorTest, RefusedRightShowsTheNumberAndAbortsSilently) {
    TOperatorSet set;
    set.Add("clerk", "", ",5,", "", "", "");
    Operator.Load("clerk");
    EXPECT_TRUE(Operator.RequireRight(5));
    EXPECT_THROW(Operator.RequireRight(55), EAbort);
    EXPECT_EQ(messages.Last(), "\r\n对不起,您没有该功能的操作权限,请与管理员联系(55).\t");
    EXPECT_FALSE(Operator.RequireRight(15, false));
    EXPECT_THROW(Operator.RequireSa(), EAbort);
    EXPECT_EQ(messages.Last(), "\r\n只有系统用户(sa)才能执行此操作.\t");
    Operator.Load("sa");
    EXPECT_TRUE(Operator.RequireRight(100001));
    EXPECT_TRUE(Operator.RequireRight(424242));
    EXPECT_NO_THROW(Operator.RequireSa());
}

// A new database lists no operators, because sa is not listed. A duplicate login id throws
// EDatabaseError, and an empty password in Update keeps the stored one. After Delete, both a newly
// opened set and the existing one list only a1, showing the write reached the database and the
// local copy too. LoginNames joins ids with CR LF.
TEST_P(OperatorTest, AdministrationWritesAndMirrorsWithoutListingSa) {
    TOperatorSet set;
    EXPECT_EQ(set.RecordCount(), 0);
    set.Add("a1", "x", ",9,", "备注", "138", "甲");
    set.Add("b2", "y", "", "", "", "乙");
    EXPECT_THROW(set.Add("a1", "z", "", "", "", "重复"), EDatabaseError);
    EXPECT_EQ(set.LoginNames(), "a1\r\nb2");
    set.Update("a1", "", ",9,,10,", "新备注", "139", "甲二");
    TOperator op;
    op.Load("a1");
    EXPECT_EQ(op.Rights, ",9,,10,");
    EXPECT_EQ(op.Note, "新备注");
    EXPECT_TRUE(op.CheckPassword("x")); // an empty password in the editor keeps the stored one
    set.Delete("b2");
    TOperatorSet reloaded;
    EXPECT_EQ(reloaded.LoginNames(), "a1");
    EXPECT_EQ(set.LoginNames(), "a1");
}

// DesktopLayout falls back to the layout SetUp saved for sa until the operator saves one of their
// own.
TEST_P(OperatorTest, AnOperatorWithoutADesktopLayoutGetsSas) {
    TOperatorSet set;
    set.Add("new", "", "", "", "", "");
    EXPECT_EQ(TOperator::DesktopLayout("new"), "ClientAction1=10,20");
    TOperator::SaveDesktopLayout("new", "SaleAction1=5,6");
    EXPECT_EQ(TOperator::DesktopLayout("new"), "SaleAction1=5,6");
}

// The row is inserted directly with a plain-text password. A wrong-case attempt fails and leaves
// the global Operator empty. The right password logs in, sets Operator and rewrites the column as
// a hash, and a second login then succeeds against that hash.
TEST_P(OperatorTest, APlainPasswordLogsInOnceAndIsThenStoredHashed) {
    Database.Execute("insert into operator (LoginId, [Password], Rights) values ('old', 'plain', '')");
    EXPECT_FALSE(TOperator::LogIn("old", "Plain"));
    EXPECT_TRUE(Operator.LoginId.isEmpty());
    EXPECT_TRUE(TOperator::LogIn("old", "plain"));
    EXPECT_EQ(Operator.LoginId, "old");
    SharedSet.Open("select [Password] from operator where LoginId='old'");
    EXPECT_TRUE(IsPasswordHash(SharedSet.DataSet()->CellValue(0, 0).toString()));
    EXPECT_TRUE(TOperator::LogIn("old", "plain"));
}

// A stored value that is not a hash is compared exactly, and a hash of the empty password verifies
// an empty input.
TEST(PasswordHash, OlderPlainPasswordsStillCompare) {
    EXPECT_TRUE(VerifyPassword("plain", "plain"));
    EXPECT_FALSE(VerifyPassword("plain", "Plain"));
    EXPECT_TRUE(VerifyPassword(HashPassword(""), ""));
}
