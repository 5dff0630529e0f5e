// Commission documents: formulas evaluated by the program's own evaluator, the document's
// round trip, the sale picker, and a sale on one commission at most, also when two
// workstations save it at once.

#include "AnalysisFixture.h"

#include "core/Errors.h"
#include "trade/TSalecutFormulaSet.h"
#include "trade/TSaleGathering.h"
#include "trade/TSalemancutBill.h"
#include "trade/TSalemancutFinder.h"

#include <QElapsedTimer>
#include <future>
#include <thread>

namespace {

class SalemancutTest : public AnalysisTest {
protected:
    // Each test starts with a saved five-percent formula. Save fills formula.Id, which NewBill and
    // the formula round trip rely on. A skipped engine returns before anything is saved.
    void SetUp() override {
        AnalysisTest::SetUp();
        if (IsSkipped()) return;
        formula = {.Name = QStringLiteral("百分之五"), .Expression = QStringLiteral("总销售额*0.05")};
        ASSERT_TRUE(TSalecutFormulaSet::Save(formula));
    }
    // A new commission of salesman 1 over the sales, totals and commission computed.
    RSalemancut NewBill(const QList<int>& sales) const {
        // The date is fixed in June 2013, inside the finder test's period.
        RSalemancut bill{.SalemanId = 1, .FormulaId = formula.Id};
        bill.BizDate = QDateTime(QDate(2013, 6, 1), QTime(0, 0));
        // Passing sale 1 twice still yields three lines, as the round trip test checks.
        for (const RSalemancutdl& line : TSalemancutBill::SaleLines(sales)) TSalemancutBill::AddLine(bill, line);
        TSalemancutBill::ComputeTotals(bill);
        double cut = 0;
        QString message;
        // The commission is computed from the totals just set, so ComputeTotals must run before
        // Evaluate.
        EXPECT_TRUE(TSalemancutBill::Evaluate(formula.Expression, *bill.Fundt, *bill.Qtyt, *bill.Billt, cut, message));
        bill.Cutfund = cut;
        return bill;
    }
    // The sales the picker offers salesman 1.
    static QList<int> Offered(int salesman) {
        TSaleGathering sales;
        sales.Condition().xSalemanIdFld->SetValue(salesman);
        // A false value here selects sales that are on no commission. Ids are collected in the
        // data set's order.
        sales.Condition().xSalemancutIfFld->SetValue(false);
        sales.Open();
        QList<int> ids;
        for (sales.DataSet()->First(); !sales.DataSet()->Eof(); sales.DataSet()->Next()) ids << sales.IdFld->AsInteger();
        return ids;
    }

    RSalecutFormula formula;
};

struct FormulaCase {
    const char* expression;
    double expected;
};

struct RefusedCase {
    const char* expression;
    const char* named; // what the message must name
};

} // namespace

INSTANTIATE_DB_TEST(SalemancutTest);

// Worked values: 12000 x 0.05 = 600, 30 / 4 = 7.5, 12000 x 0.03 = 360, 12000 / 4 = 3000, round(30
// / 7 = 4.29) = 4, MIN(600, 500) = 500, MAX(1, 4, 3) = 4. The CASE falls through 4 > 10 and stops
// at 4 > 3, giving 2. Comparisons give 1 or 0.
TEST_P(SalemancutTest, FormulasEvaluateEachOperatorFunctionAndConditional) {
    // 总销售额 12000, 总销售量 30, 销售单数 4
    const FormulaCase cases[] = {
        {"总销售额*0.05", 600},
        {"总销售额*0.01 + 总销售额*0.01", 240}, // a variable named twice
        {"总销售量/销售单数", 7.5},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},
        {"12 / 4 / 3", 1},
        {"-2 * -3", 6},
        {"1 / 3", 0.33}, // to the cent
        {"2 / 3", 0.67},
        {"总销售额 > 10000", 1},
        {"总销售额 < 10000", 0},
        {"总销售额 >= 12000", 1},
        {"总销售额 <= 11999", 0},
        {"总销售额 = 12000", 1},
        {"总销售额 <> 12000", 0},
        {"IIF(总销售额 > 10000, 总销售额*0.03, 总销售额*0.02)", 360},
        {"iif(销售单数 = 0, 1/0, 总销售额/销售单数)", 3000}, // the branch not taken is not evaluated
        {"case when 总销售额>50000 then 总销售额*0.03 else 总销售额*0.02 end", 240},
        {"CASE WHEN 销售单数 > 10 THEN 1 WHEN 销售单数 > 3 THEN 2 ELSE 3 END", 2},
        {"ABS(-5.5)", 5.5},
        {"ROUND(2.675, 2)", 2.68},
        {"round(总销售量 / 7)", 4},
        {"MIN(总销售额*0.05, 500)", 500},
        {"MAX(1, 销售单数, 3)", 4},
    };
    for (const FormulaCase& c : cases) {
        double result = -1;
        QString message;
        EXPECT_TRUE(TSalemancutBill::Evaluate(QString::fromUtf8(c.expression), 12000, 30, 4, result, message))
            << c.expression << ' ' << message.toStdString();
        EXPECT_DOUBLE_EQ(result, c.expected) << c.expression;
    }
}

TEST_P(SalemancutTest, FormulasRefuseWhatTheyDoNotUnderstandAndNothingReachesTheDatabase) {
    // A CASE whose only branch fails (4 > 10) has no ELSE, so it yields no number. SQL fragments
    // and unknown names are refused by name.
    const RefusedCase cases[] = {
        {"总销售额/0", "除数为零"},
        {"总销售额/(销售单数-4)", "除数为零"},
        {"1; delete from sale", "; delete from sale"},
        {"(select count(*) from sale)", "count"},
        {"总销售额 * rate", "rate"},
        {"sqrt(总销售额)", "sqrt"},
        {"'abc'", "abc"},
        {"总销售额 || 'x'", "|"},
        {"sale.Code", "sale.Code"},
        {"case when 1 then 2", "end"},
        {"case when 销售单数 > 10 then 1 end", "不是数字"},
        {"", "不完整"},
        {"1 +", "不完整"},
        {"ROUND()", "ROUND"},
    };
    const int sales = Count(QStringLiteral("sale"));
    for (const RefusedCase& c : cases) {
        double result = -1;
        QString message;
        EXPECT_FALSE(TSalemancutBill::Evaluate(QString::fromUtf8(c.expression), 12000, 30, 4, result, message))
            << c.expression;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << c.expression << ": " << message.toStdString();
        EXPECT_DOUBLE_EQ(result, -1) << c.expression; // the commission stays as it was
    }
    // The sale count is unchanged and no message box was shown, so a refusal is reported only
    // through message.
    EXPECT_EQ(Count(QStringLiteral("sale")), sales);
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_P(SalemancutTest, TestingAFormulaTakesOneForEachTotal) {
    double result = 0;
    QString message;
    // With every total at 1, the result 100 + 10 + 1 = 111 shows each total bound to its own name.
    ASSERT_TRUE(TSalemancutBill::Evaluate(QStringLiteral("总销售额*100 + 总销售量*10 + 销售单数"), 1, 1, 1, result, message));
    EXPECT_DOUBLE_EQ(result, 111);
}

TEST_P(SalemancutTest, AFormulaIsSavedLoadedChangedAndDeleted) {
    RSalecutFormula loaded{.Id = formula.Id};
    ASSERT_TRUE(TSalecutFormulaSet::Load(loaded));
    EXPECT_EQ(loaded.Name, QStringLiteral("百分之五"));
    EXPECT_EQ(loaded.Expression, QStringLiteral("总销售额*0.05"));
    loaded.Expression = QStringLiteral("总销售额*0.06");
    // Saving a loaded formula updates it in place and keeps its Id rather than adding a row.
    ASSERT_TRUE(TSalecutFormulaSet::Save(loaded));
    EXPECT_EQ(loaded.Id, formula.Id);
    TSalecutFormulaSet list;
    EXPECT_EQ(list.Open(), 1);
    EXPECT_EQ(list.ExpressionFld->AsString(), QStringLiteral("总销售额*0.06"));
    EXPECT_TRUE(TSalecutFormulaSet::Delete(formula.Id));
    EXPECT_FALSE(TSalecutFormulaSet::Load(loaded));
    // Once deleted, the formula can be neither loaded nor deleted again.
    EXPECT_FALSE(TSalecutFormulaSet::Delete(formula.Id));
}

TEST_P(SalemancutTest, ACommissionIsSavedLoadedChangedApprovedAndDeleted) {
    RSalemancut bill = NewBill({1, 2, 4, 1});
    ASSERT_EQ(bill.Details.size(), 3); // a sale picked twice is there once
    EXPECT_DOUBLE_EQ(*bill.Fundt, 0);  // the return (sale 2) takes back sale 1
    EXPECT_DOUBLE_EQ(*bill.Qtyt, 1);
    EXPECT_DOUBLE_EQ(*bill.Billt, 3);
    bill.Note = QStringLiteral("六月");
    QString message;
    ASSERT_TRUE(TSalemancutBill::Save(bill, message)) << message.toStdString();
    EXPECT_TRUE(bill.Code.startsWith(QStringLiteral("ST")));

    RSalemancut loaded{};
    loaded.Id = bill.Id;
    ASSERT_TRUE(TSalemancutBill::Load(loaded));
    EXPECT_EQ(loaded.Code, bill.Code);
    EXPECT_EQ(loaded.SalemanName, QStringLiteral("张三"));
    EXPECT_EQ(loaded.FormulaName, QStringLiteral("百分之五"));
    EXPECT_EQ(loaded.Note, QStringLiteral("六月"));
    EXPECT_EQ(loaded.Billt, 3);
    ASSERT_EQ(loaded.Details.size(), 3);
    const RSalemancutdl& r = loaded.Details[1];
    EXPECT_EQ(r.SaleId, 2);
    EXPECT_EQ(r.SaleCode, QStringLiteral("sale2"));
    EXPECT_EQ(r.SaleDate.date(), QDate(2013, 4, 2));
    EXPECT_EQ(r.SalemanName, QStringLiteral("张三"));
    EXPECT_DOUBLE_EQ(r.ShldFund, -100);
    EXPECT_DOUBLE_EQ(r.Qty, -2);
    EXPECT_DOUBLE_EQ(loaded.Details[0].RecpFund, 30);
    // Picked and loaded lines show the same figures.
    EXPECT_DOUBLE_EQ(loaded.Details[0].ShldFund, bill.Details[0].ShldFund);

    // Dropping sale 2's -100 leaves 0 + 100 = 100. Totals are recomputed before the save, because
    // Save stores what the bill holds.
    loaded.Details.removeAt(1);
    TSalemancutBill::ComputeTotals(loaded);
    ASSERT_TRUE(TSalemancutBill::Save(loaded, message)) << message.toStdString();
    EXPECT_EQ(Count(QStringLiteral("salemancutdl"), QStringLiteral("MastId=%1").arg(bill.Id)), 2);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Fundt from salemancut where Id=%1").arg(bill.Id)).toDouble(), 100);

    // Check toggles approval. An approved commission can be neither saved nor deleted until a
    // second Check withdraws it.
    ASSERT_TRUE(TSalemancutBill::Check(loaded));
    EXPECT_FALSE(loaded.Checkman.isEmpty());
    EXPECT_FALSE(TSalemancutBill::Save(loaded, message));
    EXPECT_TRUE(message.contains(QStringLiteral("审核"))) << message.toStdString();
    EXPECT_FALSE(TSalemancutBill::Delete(loaded, message));
    ASSERT_TRUE(TSalemancutBill::Check(loaded)); // withdrawn
    ASSERT_TRUE(TSalemancutBill::Delete(loaded, message)) << message.toStdString();
    EXPECT_EQ(Count(QStringLiteral("salemancutdl"), QStringLiteral("MastId=%1").arg(bill.Id)), 0);

    // With this document deleted, the highest remaining Id is the fixture's commission 1.
    int last = 0;
    ASSERT_TRUE(TSalemancutBill::LastId(last));
    EXPECT_EQ(last, 1);
}

TEST_P(SalemancutTest, SavingNeedsSalesmanAndFormulaAndEachSaleOnce) {
    RSalemancut bill;
    // Messages from Validate begin with a line break; an empty string means the bill is valid.
    EXPECT_EQ(TSalemancutBill::Validate(bill), QStringLiteral("\r\n必须填写以下项目: 业务员, 提成方案"));
    bill = NewBill({1, 4});
    EXPECT_EQ(TSalemancutBill::Validate(bill), QString());
    bill.Details << bill.Details[0];
    EXPECT_EQ(TSalemancutBill::Validate(bill), QStringLiteral("\r\n明细第 1 行与第 3 行的记录重复"));
}

TEST_P(SalemancutTest, ThePickerOffersOnlySalesOnNoCommission) {
    EXPECT_EQ(Offered(1), QList<int>({1, 2, 4}));
    EXPECT_EQ(Offered(2), QList<int>()); // sale 3 is on commission 1
    RSalemancut bill = NewBill({1});
    QString message;
    ASSERT_TRUE(TSalemancutBill::Save(bill, message)) << message.toStdString();
    EXPECT_EQ(Offered(1), QList<int>({2, 4}));
    ASSERT_TRUE(TSalemancutBill::Delete(bill, message));
    EXPECT_EQ(Offered(1), QList<int>({1, 2, 4})); // deleting the commission frees its sales
}

// Sale 3 is already on TC1, so nothing is written: the Id stays 0, and the fixture's single header
// and line remain.
TEST_P(SalemancutTest, ASaleOnAnotherCommissionIsRefusedAndNothingIsWritten) {
    RSalemancut bill = NewBill({4, 3});
    QString message;
    EXPECT_FALSE(TSalemancutBill::Save(bill, message));
    EXPECT_TRUE(message.contains(QStringLiteral("销货单 sale3 已在提成单 TC1 中"))) << message.toStdString();
    EXPECT_EQ(bill.Id, 0);
    EXPECT_EQ(Count(QStringLiteral("salemancut")), 1);
    EXPECT_EQ(Count(QStringLiteral("salemancutdl")), 1);

    // Sale 3 freed: it is still salesman 2's, not the document's salesman 1's.
    Database.Execute(QStringLiteral("delete from salemancutdl"));
    EXPECT_FALSE(TSalemancutBill::Save(bill, message));
    EXPECT_EQ(message, QStringLiteral("\r\n销货单 sale3 不是该业务员的销货单, 单据未保存."));
    // Switching to salesman 2 and dropping the first line leaves only sale 3, which is salesman
    // 2's and now free.
    bill.SalemanId = 2;
    bill.Details.removeFirst();
    EXPECT_TRUE(TSalemancutBill::Save(bill, message)) << message.toStdString();
}

// Another workstation writes sale 1 onto a commission and holds its transaction open while this
// one saves a commission with sale 1; the other commits a moment later. Either way the other
// saves (a new commission, under the same key locks a save takes; or moving a line of an
// existing commission, which takes none), this save is refused and sale 1 stays on one.
TEST_P(SalemancutTest, TwoWorkstationsSavingTheSameSaleAtOnceRefuseTheSecond) {
    // Only PostgreSQL lets two saves overlap, so only there does the other transaction still hold
    // its rows open while this save runs.
    if (Engine() != TEngine::PostgreSQL)
        GTEST_SKIP() << "SQLite takes its write lock when a save starts: two saves never overlap";
    for (const bool keyLocks : {true, false}) {
        std::promise<void> written;
        std::thread other([&] {
            TDatabase db;
            ASSERT_TRUE(db.Connect(ConnectionString()));
            db.BeginTrans();
            if (keyLocks) {
                db.OpenQuery(db.Dialect().KeyLockSql(QStringLiteral("salemancut")));
                db.OpenQuery(db.Dialect().KeyLockSql(QStringLiteral("salemancutdl")));
                db.Execute(QStringLiteral("insert into salemancut (Id, Code, SalemanId) values (50, 'ST-OTHER', 1)"));
                db.Execute(QStringLiteral("insert into salemancutdl (dlId, MastId, SaleId) values (50, 50, 1)"));
            } else {
                db.Execute(QStringLiteral("update salemancutdl set SaleId=1 where dlId=1"));
            }
            // The promise fires once the other's rows are written but not committed. The 800 ms
            // sleep keeps them uncommitted while this save starts.
            written.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            db.CommitTrans();
        });
        // Waiting here makes this save begin only after the other transaction's writes.
        written.get_future().wait();
        RSalemancut bill = NewBill({4, 1});
        QString message;
        QElapsedTimer clock;
        clock.start();
        const bool saved = TSalemancutBill::Save(bill, message);
        const qint64 waited = clock.elapsed();
        // Joining before the counts ensures the other transaction has committed when they are
        // read.
        other.join();
        EXPECT_FALSE(saved) << keyLocks;
        // A wait of at least 400 ms shows this save blocked on the open transaction instead of
        // reading past it.
        EXPECT_GE(waited, 400) << keyLocks; // the saves overlapped: this one waited for the other
        EXPECT_TRUE(message.contains(keyLocks ? QStringLiteral("销货单 sale1 已在提成单 ST-OTHER 中")
                                              : QStringLiteral("销货单 sale1 已在提成单 TC1 中")))
            << message.toStdString();
        EXPECT_EQ(Count(QStringLiteral("salemancutdl"), QStringLiteral("SaleId=1")), 1) << keyLocks;
        EXPECT_EQ(Count(QStringLiteral("salemancutdl"), QStringLiteral("SaleId=4")), 0) << keyLocks;
        Database.Execute(QStringLiteral("delete from salemancutdl where dlId=50"));
        Database.Execute(QStringLiteral("delete from salemancut where Id=50"));
        Database.Execute(QStringLiteral("update salemancutdl set SaleId=3 where dlId=1"));
    }
}

TEST_P(SalemancutTest, TheFinderWalksThePeriodsDocuments) {
    RSalemancut a = NewBill({1}), b = NewBill({2});
    // Dated 15:00 on the period's last day, b is still found, so the period's end covers the whole
    // day.
    b.BizDate = QDateTime(QDate(2013, 6, 30), QTime(15, 0));
    QString message;
    ASSERT_TRUE(TSalemancutBill::Save(a, message));
    ASSERT_TRUE(TSalemancutBill::Save(b, message));
    TSalemancutFinder finder;
    finder.Find(QDate(2013, 6, 1), QDate(2013, 6, 30));
    ASSERT_EQ(finder.RecordCount(), 2); // the last day whole
    int id = 0;
    ASSERT_TRUE(finder.Current(id));
    EXPECT_EQ(id, a.Id);
    ASSERT_TRUE(finder.Next(id));
    EXPECT_EQ(id, b.Id);
    EXPECT_EQ(finder.FieldByName(QStringLiteral("FormulaName"))->AsString(), QStringLiteral("百分之五"));
    // The finder now stands on b. b holds only sale 2, worth -100, so 5% gives -5.
    EXPECT_DOUBLE_EQ(finder.CutfundFld->AsFloat(), -5);
}
