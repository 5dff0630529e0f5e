/*
 * Tests the demonstration-data filler. FillDemoData on a freshly created schema must report
 * progress up to its total and write between 8000 and 12500 goods lines across every document
 * kind. The data must keep the rules that link document headers, lines, size lines, settlements
 * and stock. A digest of key rows compares separate fills, to show the firm depends only on the
 * seed and not on Qt's per-run hash seed. CreateDefaultDatabase must create a filled file once,
 * refuse a second time, and leave no file behind when it fails.
 */
#include "core/Errors.h"
#include "core/Format.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHashSeed>
#include <QTemporaryDir>

namespace {

// Rounding to two places lets the checks recompute stored money amounts and compare them exactly
// with EXPECT_DOUBLE_EQ.
double Money(double v) { return RoundFloat(v, 2); }

// Fixes the seed and the end date, so each fill covers the same period; the date checks in
// FillsAConsistentFirmOnce rely on this end date.
DemoOptions SmallFirm(quint32 seed = 1) {
    DemoOptions o;
    o.seed = seed;
    o.endDate = QDate(2013, 12, 31);
    return o;
}

// Returns the first column of the first row, or a null QVariant when the query yields no row;
// toInt on that gives 0.
QVariant Scalar(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.OpenQuery(sql);
    return q.next() ? q.value(0) : QVariant();
}

// A digest of the rows that matter, to compare two fills.
QByteArray Digest(TDatabase& db) {
    // Every column value is hashed as text followed by '|', table by table in key order. Two fills
    // match only if these rows agree in order and value. The separator keeps "AB","" apart from
    // "A","B" ("AB||" against "A|B|").
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& sql : {QString("select Code, ShldFund1, RecpFund1, ClientId from sale order by Id"),
                               QString("select dlId, WareId, Color, Qty, Price1 from buydl order by dlId"),
                               QString("select Code, RecFund1, DisFund1 from receipt order by Id"),
                               QString("select Id, Name, InPrice from ware order by Id")}) {
        QSqlQuery q = db.OpenQuery(sql);
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) hash.addData(q.value(i).toString().toUtf8() + '|');
    }
    return hash.result();
}

} // namespace

class DemoDataTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base SetUp has skipped the test, no schema is created; otherwise every test
        // starts from an empty created schema.
        if (IsSkipped()) return;
        CreateDatabase(Database);
    }
    int Count(const QString& sql) { return Scalar(Database, sql).toInt(); }
};
INSTANTIATE_DB_TEST(DemoDataTest);

TEST_P(DemoDataTest, FillsAConsistentFirmOnce) {
    int lastPosition = 0, total = 0;
    // The callback gets the total and the current position. Keeping only the last call lets the
    // test check that progress ended exactly at the total.
    FillDemoData(Database, SmallFirm(), [&](int count, int position, const QString&) {
        total = count;
        lastPosition = position;
    });
    EXPECT_EQ(lastPosition, total);

    // About 10,000 goods lines at scale 1, of every document kind.
    const int lines = Count("select (select count(*) from buydl) + (select count(*) from saledl) + "
                            "(select count(*) from movedl) + (select count(*) from regulatedl)");
    EXPECT_GT(lines, 8000);
    EXPECT_LT(lines, 12500);
    // Each listed table, headers, lines, size lines and finance documents alike, must have at
    // least one row.
    for (const char* table : {"buy", "sale", "move", "regulate", "receipt", "payment", "fn_shouldin", "fn_shouldout",
                              "fn_income", "fn_outlay", "fn_bnktransfer", "salemancut", "buydlsizes", "saledlsizes",
                              "movedlsizes", "regulatedlsizes", "receiptdl", "paymentdl", "salemancutdl"})
        EXPECT_GT(Count(QString("select count(*) from %1").arg(table)), 0) << table;
    // The second document type of purchases and sales, and transfers with Exchange=1, must each
    // occur at least once.
    EXPECT_GT(Count("select count(*) from buy where TypeId=2"), 0);
    EXPECT_GT(Count("select count(*) from sale where TypeId=2"), 0);
    EXPECT_GT(Count("select count(*) from fn_bnktransfer where Exchange=1"), 0);
    // Goods must use exactly four distinct CostId values, at least three warehouses must exist,
    // sales must use at least two currencies, and some goods must have no category.
    EXPECT_EQ(Count("select count(distinct CostId) from ware"), 4);
    EXPECT_GE(Count("select count(*) from warehouse"), 3);
    EXPECT_GE(Count("select count(distinct BizhongId) from sale"), 2);
    EXPECT_GT(Count("select count(*) from ware where ClassId is null"), 0);
    // No sale line carries a Cost, and every sale has 'sa' as Billman.
    EXPECT_EQ(Count("select count(*) from saledl where Cost is not null"), 0);
    EXPECT_EQ(Count("select count(*) from sale where Billman<>'sa'"), 0);
    // The first purchase falls on the first day of the filled period and no sale is later than
    // SmallFirm's end date; ToDateTime reads the date as each engine stores it.
    EXPECT_EQ(Database.ToDateTime(Scalar(Database, "select min(BizDate) from buy")).date(), QDate(2012, 1, 1));
    EXPECT_LE(Database.ToDateTime(Scalar(Database, "select max(BizDate) from sale")).date(), QDate(2013, 12, 31));

    // Codes: prefix, the business date's year and month, and serials that follow the Ids.
    const QList<QPair<QString, QString>> prefixes{{"buy", "CG"}, {"sale", "XS"}, {"move", "DB"}, {"regulate", "PD"},
                                                  {"receipt", "SK"}, {"payment", "FK"}, {"fn_shouldin", "YS"},
                                                  {"fn_shouldout", "YF"}, {"fn_income", "SL"}, {"fn_outlay", "FY"},
                                                  {"fn_bnktransfer", "BT"}, {"salemancut", "ST"}};
    // For each document table the Ids must run 1, 2, 3 with no gap. Each Code is the prefix, then
    // the business date as yyMM, then a four-digit serial counted per prefix and month in Id
    // order. For example, the second purchase of a month ends in 0002, and the first of the next
    // month starts again at 0001.
    for (const auto& [table, prefix] : prefixes) {
        QSqlQuery q = Database.OpenQuery(QString("select Id, Code, BizDate from %1 order by Id").arg(table));
        QHash<QString, int> serials;
        int expectedId = 1;
        while (q.next()) {
            EXPECT_EQ(q.value(0).toInt(), expectedId++) << table.toStdString();
            const QString head = prefix + Database.ToDateTime(q.value(2)).date().toString("yyMM");
            const QString code = q.value(1).toString();
            ASSERT_TRUE(code.startsWith(head)) << code.toStdString();
            EXPECT_EQ(code.mid(head.size()), QString::number(++serials[head]).rightJustified(4, '0'))
                << code.toStdString();
        }
    }

    // Purchases and sales: local amounts from the document currency at the rate, header = lines.
    for (const QString& t : {QString("buy"), QString("sale")}) {
        QHash<int, double> sums;
        QSqlQuery l = Database.OpenQuery(
            QString("select d.MastId, d.Qty, d.Price, d.Fund, d.Price1, m.BizhongRate from %1dl d, %1 m "
                    "where m.Id=d.MastId").arg(t));
        while (l.next()) {
            const double qty = l.value(1).toDouble(), price1 = l.value(4).toDouble(), rate = l.value(5).toDouble();
            EXPECT_GT(qty, 0);
            // Price is Price1 converted at the header's BizhongRate and rounded, and Fund is that
            // Price times Qty, rounded. For example, Price1 2.5 at rate 6.2 with Qty 3 gives Price
            // 15.5 and Fund 46.5.
            EXPECT_DOUBLE_EQ(l.value(2).toDouble(), Money(price1 * rate));
            EXPECT_DOUBLE_EQ(l.value(3).toDouble(), Money(l.value(2).toDouble() * qty));
            // Each line is rounded before it is added, so the header must equal a sum of rounded
            // lines: Qty 3 at 1.333 adds 4.00.
            sums[l.value(0).toInt()] += Money(qty * price1);
        }
        QSqlQuery h = Database.OpenQuery(
            QString("select Id, ShldFund1, ShldFund, RecpFund1, RecpFund, BizhongRate, RecpBankId from %1").arg(t));
        while (h.next()) {
            const double rate = h.value(5).toDouble();
            // The header's document-currency total must match the rounded line sum within 0.001,
            // and its local amounts must be that total and the received amount converted at the
            // rate.
            EXPECT_NEAR(h.value(1).toDouble(), Money(sums.value(h.value(0).toInt())), 0.001) << t.toStdString();
            EXPECT_DOUBLE_EQ(h.value(2).toDouble(), Money(h.value(1).toDouble() * rate));
            EXPECT_DOUBLE_EQ(h.value(4).toDouble(), Money(h.value(3).toDouble() * rate));
            // RecpBankId is null exactly when RecpFund1 is 0, so a bank is set only when something
            // was received or paid.
            EXPECT_EQ(h.value(6).isNull(), h.value(3).toDouble() == 0);
        }
    }
    // Transfers and stock counts: header = lines; the count's difference is counted minus book.
    EXPECT_EQ(Count("select count(*) from move m where abs(WareFund - (select sum(Fund) from movedl where "
                    "MastId=m.Id)) > 0.005"), 0);
    // A transfer must go between two different warehouses.
    EXPECT_EQ(Count("select count(*) from move where InId=OutId"), 0);
    EXPECT_EQ(Count("select count(*) from regulate m where abs(Fund - (select sum(Fund) from regulatedl where "
                    "MastId=m.Id)) > 0.005"), 0);
    // The line quantity of a stock count is counted minus book: book 10 and counted 7 give -3.
    EXPECT_EQ(Count("select count(*) from regulatedl where Qty <> ReguQty - BookQty"), 0);
    // Size lines add up to their line.
    for (const char* t : {"buydl", "saledl", "movedl", "regulatedl"})
        EXPECT_EQ(Count(QString("select count(*) from %1 d where exists (select 1 from %1sizes z where "
                                "z.BilldlId=d.dlId) and d.Qty <> (select sum(Qty) from %1sizes z where "
                                "z.BilldlId=d.dlId)").arg(t)), 0) << t;

    // Receipts and payments: totals = their lines; a settled document is settled in full, by
    // its own customer or supplier.
    for (const auto& [m, dl, fund, doc] : {std::tuple<QString, QString, QString, QString>{"receipt", "receiptdl", "RecFund", "sale"},
                                           {"payment", "paymentdl", "PayFund", "buy"}}) {
        // The arguments fill the header total column (fund plus "1"), the line column dl plus fund
        // and the line table. Header total and discount must match their lines within 0.005, and
        // coalesce makes a header with no lines compare to 0.
        EXPECT_EQ(Count(QString("select count(*) from %1 m where abs(%4 - (select coalesce(sum(dl%3),0) from "
                                "%2 where MastId=m.Id)) > 0.005 or abs(DisFund1 - (select coalesce(sum(dlDisFund),0) "
                                "from %2 where MastId=m.Id)) > 0.005").arg(m, dl, fund, fund + "1")), 0) << m.toStdString();
        // Each settlement line must point to a sale or purchase with the same ClientId as its
        // receipt or payment.
        EXPECT_EQ(Count(QString("select count(*) from %1 d, %2 m, %3 s where d.MastId=m.Id and d.%4Id=s.Id and "
                                "m.ClientId<>s.ClientId").arg(dl, m, doc, doc == "sale" ? "Sale" : "Buy")), 0);
        // For every document that has settlement lines, its signed outstanding amount, ShldFund1
        // minus RecpFund1, must equal the signed sum of settled amount plus discount over those
        // lines. For example, with both signs 1, a sale of 100 with 20 received needs lines adding
        // up to 80, such as 75 settled plus 5 discount.
        EXPECT_EQ(Count(QString("select count(*) from %3 s, %3type t where s.TypeId=t.Id and exists (select 1 from "
                                "%1 d where d.%4Id=s.Id) and abs(t.Sign*(s.ShldFund1-s.RecpFund1) - (select "
                                "sum(m.Sign*(d.dl%5+d.dlDisFund)) from %1 d, %2 m where d.MastId=m.Id and "
                                "d.%4Id=s.Id)) > 0.005")
                            .arg(dl, m, doc, doc == "sale" ? "Sale" : "Buy", fund)), 0) << m.toStdString();
    }

    // The firm never sells what it does not hold: no warehouse ends below zero for any item.
    EXPECT_EQ(Count("select count(*) from (select HouseId, WareId, sum(q) as q from ("
                    "select HouseId, WareId, t.Sign*Qty as q from buy m, buydl d, buytype t where m.Id=d.MastId and t.Id=m.TypeId "
                    "union all select HouseId, WareId, -t.Sign*Qty from sale m, saledl d, saletype t where m.Id=d.MastId and t.Id=m.TypeId "
                    "union all select InId, WareId, Qty from move m, movedl d where m.Id=d.MastId "
                    "union all select OutId, WareId, -Qty from move m, movedl d where m.Id=d.MastId "
                    "union all select HouseId, WareId, Qty from regulate m, regulatedl d where m.Id=d.MastId) x "
                    "group by HouseId, WareId) s where q < 0"), 0);

    // Every reference resolves (the engine enforces them; SQLite can also list violations).
    if (Engine() == TEngine::SQLite) {
        // Only SQLite lists violations this way; any returned row is a reference that does not
        // resolve.
        QSqlQuery q = Database.OpenQuery("pragma foreign_key_check");
        EXPECT_FALSE(q.next());
    }

    // A second fill is refused and changes nothing.
    const int sales = Count("select count(*) from sale");
    // Sales are counted before and after, so a second fill that threw after writing rows would
    // still fail the test.
    EXPECT_THROW(FillDemoData(Database, SmallFirm()), Exception);
    EXPECT_EQ(Count("select count(*) from sale"), sales);
}

TEST(DemoData, TheSameSeedGivesTheSameFirmAndAnotherSeedAnother) {
    QTemporaryDir dir;
    QList<QByteArray> digests;
    // Seeds 7, 7 and 8 are filled in order. The first 7 runs with a deterministic Qt hash seed and
    // the second with a random one, so equal digests show that Qt's hash order does not leak into
    // the data. The 8 must give different data.
    for (const quint32 seed : {7u, 7u, 8u}) {
        // Each program run hashes with a seed of its own: the firm may not depend on it.
        if (digests.isEmpty()) QHashSeed::setDeterministicGlobalSeed();
        else QHashSeed::resetRandomGlobalSeed();
        // Each fill gets a fresh file, named from the number of digests so far: demo0, demo1,
        // demo2.
        const QString file = dir.filePath(QString("demo%1.db").arg(digests.size()));
        TDatabase db;
        ConnectOrThrow(db, "Provider=QSQLITE;Data Source=" + file, true);
        CreateDatabase(db);
        FillDemoData(db, SmallFirm(seed));
        digests << Digest(db);
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_NE(digests[0], digests[2]);
}

TEST(DemoData, DefaultDatabaseIsCreatedOnceWithTheDemonstrationCompany) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tradebook32.db");
    CreateDefaultDatabase(file);
    TDatabase db;
    ConnectOrThrow(db, "Provider=QSQLITE;Data Source=" + file);
    EXPECT_GT(Scalar(db, "select count(*) from sale").toInt(), 0);
    // A CompanyName longer than seven characters shows that the company record was written with a
    // real name.
    EXPECT_GT(Scalar(db, "select CompanyName from Company").toString().size(), 7);
    // A second call on an existing file must throw.
    EXPECT_THROW(CreateDefaultDatabase(file), Exception);
}

TEST(DemoData, DefaultDatabaseLeavesNoFileBehindWhenItFails) {
    QTemporaryDir dir;
    // The parent folder does not exist, so creation fails, and the file must not be left behind.
    const QString file = dir.filePath("missing-folder/tradebook32.db");
    EXPECT_THROW(CreateDefaultDatabase(file), Exception);
    EXPECT_FALSE(QFileInfo::exists(file));
}
