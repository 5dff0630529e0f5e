// The program's first start and tradebook-cli demo write the same demonstration firm: both save
// receipts, payments and other receivables and payables through the services. The first start
// makes a SQLite file only, so this runs on SQLite alone.

#include "core/TDatabase.h"
#include "data/DatabaseCreator.h"
#include "finance/DemoCashSaver.h"
#include "finance/DemoFinanceSaver.h"
#include "stock/DemoStockSaver.h"
#include "trade/DemoTradeSaver.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every row of the statement, its values joined.
QStringList Rows(TDatabase& db, const QString& sql) {
    // Each row becomes one string of its column values joined by '|', so two databases can be
    // compared as plain string lists. A NULL and an empty text both become empty here.
    QStringList rows;
    for (QSqlQuery q = db.OpenQuery(sql); q.next();) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

bool Cli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(TRADEBOOK_CLI), args);
    // True only when the CLI ends within ten minutes, did not crash, and exits with 0.
    return cli.waitForFinished(600000) && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
}

TEST(FirstStartDemo, SavesTheSameFinanceDocumentsAsTheDemoCommand) {
    QTemporaryDir dir;
    const QString firstStart = dir.filePath(QStringLiteral("tradebook32.db")), command = dir.filePath(QStringLiteral("demo.db"));
    // CreateDefaultDatabase is expected to leave the global connection as it found it: unconnected
    // before and after.
    ASSERT_FALSE(Database.Connected());
    CreateDefaultDatabase(firstStart, {.tradeWriter = SaveDemoTrade,
                                       .stockWriter = SaveDemoStockDocument,
                                       .settlementWriter = SaveDemoSettlement,
                                       .shouldWriter = SaveDemoShould,
                                       .cashWriter = SaveDemoCash,
                                       .bankTransferWriter = SaveDemoBankTransfer});
    EXPECT_FALSE(Database.Connected());
    const QString commandDb = QStringLiteral("Provider=QSQLITE;Data Source=") + command;
    // The demo command runs on the file that init has just prepared.
    ASSERT_TRUE(Cli({QStringLiteral("--db"), commandDb, QStringLiteral("init")}));
    ASSERT_TRUE(Cli({QStringLiteral("--db"), commandDb, QStringLiteral("demo")}));

    TDatabase a, b;
    ConnectOrThrow(a, QStringLiteral("Provider=QSQLITE;Data Source=") + firstStart);
    ConnectOrThrow(b, commandDb);
    // What a service computes or sets: amounts in both currencies, the preparer, the approval.
    const QString settlement = QStringLiteral(
        "select Code, BizDate, ClientId, Sign, BankId, BizhongId, BizhongRate, %1, %3, DisFund, DisFund1, Prefund, "
        "Prefund1, OtherFund, OtherFund1, Billman, Checkman from %2 order by Code");
    // The detail rows carry no Code of their own, so they are joined to their header to order by
    // its Code and then by dlId. This keeps both databases' rows aligned.
    const QString lines = QStringLiteral("select m.Code, d.%1, d.%2, d.%3, d.dlDisFund from %4 d inner join %5 m on "
                                         "m.Id=d.MastId order by m.Code, d.dlId");
    const QString should = QStringLiteral("select Code, BizDate, ClientId, ItemId, Sign, Fund, Fund1, BizhongId, "
                                          "BizhongRate, Billman, Checkman from %1 order by Code");
    const QStringList statements{
        settlement.arg(QStringLiteral("RecFund"), QStringLiteral("receipt"), QStringLiteral("RecFund1")),
        settlement.arg(QStringLiteral("PayFund"), QStringLiteral("payment"), QStringLiteral("PayFund1")),
        lines.arg(QStringLiteral("SaleId"), QStringLiteral("SaleCode"), QStringLiteral("dlRecFund"),
                  QStringLiteral("receiptdl"), QStringLiteral("receipt")),
        lines.arg(QStringLiteral("BuyId"), QStringLiteral("BuyCode"), QStringLiteral("dlPayFund"),
                  QStringLiteral("paymentdl"), QStringLiteral("payment")),
        should.arg(QStringLiteral("fn_shouldin")),
        should.arg(QStringLiteral("fn_shouldout")),
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        const QStringList rows = Rows(a, sql);
        // Guards against a vacuous pass, since two empty results would also compare equal.
        EXPECT_GT(rows.size(), 0);
        EXPECT_EQ(rows, Rows(b, sql));
    }
}

} // namespace
