// tradebook-cli post enters documents given as JSON lines through the same services as the
// windows: numbering, checks, amounts and the negative-stock check.

#include "TradeFixture.h"

#include "core/TKeyValue.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryFile>

namespace {

// Holds what one run of the command left behind. exitCode stays -1 unless the process exited
// normally, so a crash fails a check that expects 0 or 1. out and err are split into non-empty
// lines, so a trailing newline adds no empty entry.
struct PostRun {
    int exitCode = -1;
    QStringList out, err;
};

// Every helper starts the command as a separate process against the fixture's database. The tests
// then read back through Database, Count and Scalar only what that process committed.
class PostCommand : public TradeTest {
protected:
    // Runs post with the lines on standard input.
    PostRun Post(const QStringList& lines, const QStringList& options = {}) {
        QProcess process;
        // The file argument "-" makes post read standard input. Extra options are appended after
        // it, so the update test's --operator comes after the file argument.
        process.start(QStringLiteral(TRADEBOOK_CLI),
                      QStringList{QStringLiteral("--db"), ConnectionString(), QStringLiteral("post"),
                                  QStringLiteral("-")} +
                          options);
        EXPECT_TRUE(process.waitForStarted(10000));
        // Every line, the last included, ends with a newline. Closing the write channel is what
        // lets the command see the end of its input; without it, waitForFinished would only return
        // at its timeout.
        process.write(lines.join(u'\n').toUtf8() + '\n');
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        PostRun run;
        // The exit code is only read after a normal exit; a killed or crashed process is reported
        // as -1.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.err = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    // Gives the ISO date offset from the current date, so -5 is five days ago. The purchases
    // therefore always lie before a sale dated today, whatever day the tests run.
    static QString Day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString(Qt::ISODate); }

    // A purchase of goods item 1 into warehouse 1 at 10 a piece.
    static QString Purchase(double qty, int fromToday = -5) {
        // Fills %1 with the date and %2 with the quantity. With the default -5 offset, the
        // purchase precedes a default sale, which is dated today.
        return QStringLiteral(R"({"kind":"buy","BizDate":"%1","HouseId":1,"ClientId":1,"BuymanId":1,"TypeId":1,)"
                              R"("BizhongId":1,"BizhongRate":1,"lines":[{"WareId":1,"Qty":%2,"Price1":10}]})")
            .arg(Day(fromToday))
            .arg(qty);
    }
    // extra is placed after the lines array and before the closing brace, so it must begin with a
    // comma, such as ,"approve":true; an empty extra leaves the object unchanged. The sale price
    // is 20, against a purchase price of 10.
    static QString Sale(double qty, int fromToday = 0, const QString& extra = {}) {
        return QStringLiteral(R"({"kind":"sale","BizDate":"%1","HouseId":1,"ClientId":1,"SalemanId":1,"TypeId":1,)"
                              R"("BizhongId":1,"BizhongRate":1,"lines":[{"WareId":1,"Qty":%2,"Price1":20}]%3})")
            .arg(Day(fromToday))
            .arg(qty)
            .arg(extra);
    }
};

INSTANTIATE_DB_TEST(PostCommand);

// Drops the sale's warehouse so the second input line fails validation. The purchase on the first
// line is still committed and reported on standard output. The refusal goes to standard error,
// prefixed with its 1-based input line. One refused line is enough to make the exit code 1, even
// though another line was saved.
TEST_P(PostCommand, AGoodAndARefusedDocumentSaveTheGoodOneOnlyPrintBothAndExitOne) {
    // The replace removes the key together with its trailing comma, so the line stays valid JSON
    // and is refused only for the missing field.
    const PostRun run = Post({Purchase(3), Sale(1).replace(QStringLiteral("\"HouseId\":1,"), QString())});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.out.size(), 1);
    EXPECT_TRUE(run.out[0].startsWith(QStringLiteral("buy 1 CG"))) << run.out[0].toStdString();
    ASSERT_EQ(run.err.size(), 1);
    EXPECT_EQ(run.err[0], QStringLiteral("line 2: refused: 必须填写以下项目: 仓库"));
    EXPECT_EQ(Count(QStringLiteral("buy")), 1);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
}

// In the document's currency: 2 x 10.555 = 21.11 and 1 x 3 = 3, giving 24.11. The local line price
// is 10.555 x 7.1234 = 75.1875, stored as 75.19, and its fund is 2 x 75.19 = 150.38. Converting
// 21.11 directly would give 150.37, so the fund comes from the rounded local price. The second
// line is 3 x 7.1234 = 21.37. The received 5 x 7.1234 = 35.617 is stored as 35.62.
TEST_P(PostCommand, AForeignCurrencySaleStoresLocalAmountsComputedFromTheDocumentsOwn) {
    Database.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (2, '美元', 7.1234)"));
    const PostRun run = Post({QStringLiteral(
        R"({"kind":"sale","BizDate":"2026-12-01","HouseId":1,"ClientId":1,"SalemanId":1,"TypeId":1,"BizhongId":2,)"
        R"("BizhongRate":7.1234,"TaxRate":0,"RecpFund1":5,"RecpBankId":1,"Note":"","lines":[{"WareId":1,"Qty":2,"Price1":10.555,)"
        R"("Color":"","Size":"","dlNote":""},{"WareId":2,"Qty":1,"Price1":3}],"approve":true})")});
    ASSERT_EQ(run.exitCode, 0) << run.err.join(u'\n').toStdString();
    QSqlQuery h = Database.OpenQuery(QStringLiteral("select ShldFund1, ShldFund, RecpFund1, RecpFund, Checkman from sale"));
    ASSERT_TRUE(h.next());
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 24.11);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 171.75); // 24.11 x 7.1234 = 171.7452
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 5);
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 35.62);
    // With no --operator the command runs as sa, and "approve":true records that operator as the
    // checker.
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("sa"));
    QSqlQuery d = Database.OpenQuery(QStringLiteral("select Price, Fund from saledl order by dlId"));
    const QList<std::pair<double, double>> expected{{75.19, 150.38}, {21.37, 21.37}};
    for (const auto& [price, fund] : expected) {
        ASSERT_TRUE(d.next());
        EXPECT_DOUBLE_EQ(d.value(0).toDouble(), price);
        EXPECT_DOUBLE_EQ(d.value(1).toDouble(), fund);
    }
}

// Two are bought and five sold, an oversell of three. Under key 15, setting 0 saves silently, 1
// saves but warns naming goods code W1, and 2 refuses and writes nothing. The last case dates the
// sale tomorrow, and the check still sees only the two bought.
TEST_P(PostCommand, AnOversoldSaleFollowsTheNegativeStockSettingTodayAndTomorrow) {
    ASSERT_EQ(Post({Purchase(2)}).exitCode, 0);
    struct Case {
        int setting;
        int fromToday;
        bool saved;
        const char* said; // on standard error
    } cases[] = {
        {0, 0, true, nullptr},
        {1, 0, true, "warning: 以下货品出现负库存"},
        {2, 0, false, "refused: 不允许负库存,单据未保存"},
        // A sale dated ahead is checked up to its own date.
        {2, 1, false, "refused: 不允许负库存,单据未保存"},
    };
    for (const Case& c : cases) {
        // Each case starts with no sales, so the only stock movement is the purchase of 2. Detail
        // rows are deleted before their masters.
        Database.Execute(QStringLiteral("delete from saledl"));
        Database.Execute(QStringLiteral("delete from sale"));
        TKeyValue::SetValue(15, c.setting);
        const PostRun run = Post({Sale(5, c.fromToday)});
        // A warning alone still exits 0; only a refusal makes the exit code 1.
        EXPECT_EQ(run.exitCode, c.saved ? 0 : 1) << c.setting;
        EXPECT_EQ(Count(QStringLiteral("sale")), c.saved ? 1 : 0) << c.setting;
        EXPECT_EQ(Count(QStringLiteral("saledl")), c.saved ? 1 : 0) << c.setting;
        const QString err = run.err.join(u'\n');
        // With no expected text, standard error must be empty, so setting 0 prints not even a
        // warning.
        if (c.said)
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.said)) && err.contains(QStringLiteral("W1")))
                << c.setting << ": " << err.toStdString();
        else
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
    // Stock bought tomorrow cannot be sold today.
    TKeyValue::SetValue(15, 2);
    // Ten arrive tomorrow. Today the stock is still 2, so selling 5 is refused. A sale dated
    // tomorrow sees 2 + 10 = 12, so it is saved.
    ASSERT_EQ(Post({Purchase(10, 1)}).exitCode, 0);
    EXPECT_EQ(Post({Sale(5, 0)}).exitCode, 1);
    EXPECT_EQ(Post({Sale(5, 1)}).exitCode, 0);
}

// The purchase of 10 covers the sale, so the negative-stock check plays no part. The first sale
// has two lines and no BizDate.
TEST_P(PostCommand, UpdatesKeepTheNamedLinesAndDeletesRemoveTheDocument) {
    ASSERT_EQ(Post({Purchase(10)}).exitCode, 0);
    const PostRun first = Post({QStringLiteral(
        R"({"kind":"sale","HouseId":1,"ClientId":1,"SalemanId":1,"TypeId":1,"BizhongId":1,"BizhongRate":1,)"
        R"("lines":[{"WareId":1,"Qty":1,"Price1":20},{"WareId":2,"Qty":2,"Price1":5}]})")});
    ASSERT_EQ(first.exitCode, 0) << first.err.join(u'\n').toStdString();
    // Output reads kind, Id, code, so the second space-separated field is the new document's Id.
    const int id = first.out[0].section(u' ', 1, 1).toInt();
    // The lowest dlId is the line the update names. The later Qty=3 check confirms it was changed
    // in place.
    const int kept = Scalar(QStringLiteral("select min(dlId) from saledl")).toInt();
    // An update gives only Id and the fields that change. A line with a dlId is updated, a line
    // without one is added, and the goods 2 line, which is not named, is deleted. ShldFund becomes
    // 3 x 20 + 1 x 7 = 67.
    const PostRun update = Post({QStringLiteral(R"({"kind":"sale","Id":%1,"Note":"改","lines":[{"dlId":%2,"WareId":1,)"
                                                R"("Qty":3,"Price1":20},{"WareId":3,"Qty":1,"Price1":7}]})")
                                     .arg(id)
                                     .arg(kept)});
    ASSERT_EQ(update.exitCode, 0) << update.err.join(u'\n').toStdString();
    EXPECT_EQ(update.out, first.out); // same kind, Id and code
    EXPECT_EQ(Scalar(QStringLiteral("select [Note] from sale")).toString(), QStringLiteral("改"));
    EXPECT_EQ(Count(QStringLiteral("saledl")), 2);
    EXPECT_EQ(Count(QStringLiteral("saledl"), QStringLiteral("dlId=%1 and Qty=3").arg(kept)), 1);
    EXPECT_EQ(Count(QStringLiteral("saledl"), QStringLiteral("WareId=2")), 0);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select ShldFund from sale")).toDouble(), 67);

    // Another operator may not change it; the preparer may delete it.
    Database.Execute(QStringLiteral("insert into operator (LoginId, Name, Rights) values ('li', '李', ',17,')"));
    // A second operator names the sale by Id. It is refused because only the preparer may change
    // it, and the Note stays as it was.
    const PostRun other =
        Post({QStringLiteral(R"({"kind":"sale","Id":%1,"Note":"别人改"})").arg(id)}, {QStringLiteral("--operator"),
                                                                                  QStringLiteral("li")});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.join(u'\n').contains(QStringLiteral("不是单据的编制人"))) << other.err.join(u'\n').toStdString();
    // The default operator prepared the sale, so it may delete it, header and lines together.
    const PostRun removed = Post({QStringLiteral(R"({"kind":"sale","Id":%1,"delete":true})").arg(id)});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.join(u'\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_EQ(Count(QStringLiteral("saledl")), 0);
}

// Sets up three documents: the purchase of 10, a sale of 1 and a sale of 2. The lowest sale Id is
// the sale of 1, and the highest dlId is the sale-of-2's line.
TEST_P(PostCommand, AMissingDocumentAndAnotherDocumentsLineAreNamedInPlainWords) {
    ASSERT_EQ(Post({Purchase(10), Sale(1), Sale(2)}).exitCode, 0);
    const int firstSale = Scalar(QStringLiteral("select min(Id) from sale")).toInt();
    const int othersLine = Scalar(QStringLiteral("select max(dlId) from saledl")).toInt();
    struct Case {
        QString line, said;
    };
    const QList<Case> cases{
        {QStringLiteral(R"({"kind":"sale","Id":999,"BizhongId":1,"Note":"x"})"), QStringLiteral("没有 Id 为 999 的单据")},
        {QStringLiteral(R"({"kind":"sale","Id":999,"delete":true})"), QStringLiteral("没有 Id 为 999 的单据")},
        {QStringLiteral(R"({"kind":"sale","Id":%1,"lines":[{"dlId":%2,"WareId":1,"Qty":1,"Price1":20}]})")
             .arg(firstSale)
             .arg(othersLine),
         QStringLiteral("in line 1: dlId %1 is not a line of this document").arg(othersLine)},
    };
    for (const Case& c : cases) {
        const PostRun run = Post({c.line});
        const QString err = run.err.join(u'\n');
        EXPECT_EQ(run.exitCode, 1) << c.line.toStdString();
        EXPECT_TRUE(err.contains(c.said)) << c.line.toStdString() << ": " << err.toStdString();
        // Each failure must be named specifically, not reported as an unknown field or as an
        // unknown cause.
        EXPECT_FALSE(err.contains(QStringLiteral("unknown field")) || err.contains(QStringLiteral("原因未知"))) << err.toStdString();
    }
    // Naming a line of another document leaves that line as it was: still Qty 2, and still two
    // lines in all.
    EXPECT_EQ(Count(QStringLiteral("saledl"), QStringLiteral("dlId=%1 and Qty=2").arg(othersLine)), 1);
    EXPECT_EQ(Count(QStringLiteral("saledl")), 2);
}

TEST_P(PostCommand, TransfersAndCountsArePricedAndCountedByTheServices) {
    ASSERT_EQ(Post({Purchase(10)}).exitCode, 0);
    const PostRun run = Post({
        QStringLiteral(R"({"kind":"move","InId":2,"OutId":1,"HandmanId":1,"lines":[{"WareId":1,"Qty":4}]})"),
        QStringLiteral(R"({"kind":"regulate","HouseId":1,"HandmanId":1,"lines":[{"WareId":1,"ReguQty":5}]})"),
        QStringLiteral(R"({"kind":"regulate","HouseId":1,"HandmanId":1,"lines":[{"WareId":1}]})"),
        QStringLiteral(R"({"kind":"move","InId":1,"OutId":1,"HandmanId":1,"lines":[{"WareId":1,"Qty":1}]})"),
    });
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.out.size(), 2) << run.err.join(u'\n').toStdString();
    EXPECT_TRUE(run.out[0].startsWith(QStringLiteral("move 1 DB")));
    EXPECT_TRUE(run.out[1].startsWith(QStringLiteral("regulate 1 PD")));
    EXPECT_EQ(run.err, (QStringList{QStringLiteral("line 3: refused: 明细第 1 行盘点数量不能为空"),
                                    QStringLiteral("line 4: refused: 调入与调出不能是同一个仓库")}));
    // Both tables hold exactly one row here, so the join without a condition yields a single row.
    QSqlQuery m = Database.OpenQuery(QStringLiteral("select d.Price, d.Fund, m.WareFund from movedl d, move m"));
    ASSERT_TRUE(m.next());
    EXPECT_DOUBLE_EQ(m.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(m.value(1).toDouble(), 40);
    EXPECT_DOUBLE_EQ(m.value(2).toDouble(), 40);
    // 10 bought, 4 moved out: 6 on the books, 5 counted.
    QSqlQuery r = Database.OpenQuery(QStringLiteral("select d.BookQty, d.ReguQty, d.Qty, d.Fund, m.Fund from "
                                                    "regulatedl d, regulate m"));
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 6);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 5);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), -1);
    // One short at the purchase price: -1 x 10 = -10, on the line and on the document.
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), -10);
    EXPECT_DOUBLE_EQ(r.value(4).toDouble(), -10);
}

TEST_P(PostCommand, BadLinesAreRefusedOneByOneAndAnUnreadableFileEndsWithTwo) {
    const PostRun run = Post({QStringLiteral("not json"), QStringLiteral(R"({"kind":"invoice"})"),
                              QStringLiteral(R"({"kind":"sale","Price":3})"),
                              QStringLiteral(R"({"kind":"buy","HouseId":"one"})"), QString(), Purchase(1)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.size(), 1);
    ASSERT_EQ(run.err.size(), 4);
    EXPECT_TRUE(run.err[0].startsWith(QStringLiteral("line 1: refused: not JSON")));
    EXPECT_EQ(run.err[1], QStringLiteral("line 2: refused: unknown kind invoice (buy, sale, move, regulate, receipt, payment, fn_shouldin, fn_shouldout, "
                                          "fn_income, fn_outlay, fn_bnktransfer, salemancut)"));
    EXPECT_EQ(run.err[2], QStringLiteral("line 3: refused: unknown field Price"));
    EXPECT_EQ(run.err[3], QStringLiteral("line 4: refused: HouseId must be a whole number"));

    // A file that cannot be opened ends the command with exit code 2, apart from the 1 used for
    // refused lines.
    QProcess process;
    process.start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), ConnectionString(), QStringLiteral("post"),
                                                 QStringLiteral("/nonexistent/documents.jsonl")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
}

} // namespace

// Sales 2 and 3 sold 2 and 3 pieces at 20: 40 + 60 = 100 in 5 pieces on 2 bills. Since 100 > 80,
// the formula gives 100 x 0.1 = 10. The second document reuses sale 2 and is refused, naming the
// commission that holds it. Sale 7 does not exist. A given Cutfund is refused because the amount
// is computed. Only the first document is written.
TEST_P(PostCommand, ACommissionTakesTheSalesFiguresAndItsFormulasResultAndASaleOnlyOnce) {
    ASSERT_EQ(Post({Purchase(10), Sale(2), Sale(3)}).exitCode, 0);
    Database.Execute(QStringLiteral("insert into salemancutformula (Id, Name, Expression) values "
                                    "(1, '阶梯', 'case when 总销售额 > 80 then 总销售额*0.1 else 1 end')"));
    const QString commission = QStringLiteral(R"({"kind":"salemancut","SalemanId":1,"FormulaId":1,"lines":[%1]%2})");
    const PostRun run = Post({commission.arg(QStringLiteral(R"({"SaleId":1},{"SaleId":2})"), QStringLiteral(R"(,"approve":true)")),
                              commission.arg(QStringLiteral(R"({"SaleId":2})"), QString()),
                              commission.arg(QStringLiteral(R"({"SaleId":7})"), QString()),
                              commission.arg(QString(), QStringLiteral(R"(,"Cutfund":999)"))});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.out.size(), 1) << run.err.join(u'\n').toStdString();
    EXPECT_TRUE(run.out[0].startsWith(QStringLiteral("salemancut 1 ST"))) << run.out[0].toStdString();
    ASSERT_EQ(run.err.size(), 3) << run.err.join(u'\n').toStdString();
    EXPECT_TRUE(run.err[0].contains(QStringLiteral("销货单 XS"))) << run.err[0].toStdString();
    EXPECT_TRUE(run.err[0].contains(QStringLiteral("已在提成单 ST"))) << run.err[0].toStdString();
    EXPECT_TRUE(run.err[1].contains(QStringLiteral("no sale 7"))) << run.err[1].toStdString();
    EXPECT_TRUE(run.err[2].contains(QStringLiteral("Cutfund"))) << run.err[2].toStdString(); // computed, not given
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select Fundt, Qtyt, Billt, Cutfund, Checkman from salemancut"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 5);
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 10);
    EXPECT_FALSE(q.value(4).toString().isEmpty());
    EXPECT_FALSE(q.next());
}
