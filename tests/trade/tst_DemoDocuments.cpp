// The demonstration firm's purchases and sales saved through the document services, and
// several processes appending demonstration documents to one database at once.

#include "DocumentCheck.h"
#include "TradeFixture.h"

#include "core/Errors.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "trade/DemoTradeSaver.h"
#include "trade/TBuyBill.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace {

// Demo trade up to the end of 2013, written through SaveDemoTrade.
DemoOptions ThroughBills() {
    DemoOptions options;
    options.endDate = QDate(2013, 12, 31);
    options.tradeWriter = SaveDemoTrade;
    return options;
}

} // namespace

TEST(DemoThroughBills, SavesWholeDocumentsPreparedByTheOperatorAndApprovesTheOlderOnes) {
    QTemporaryDir dir;
    // Each test uses its own SQLite file in a temporary directory that is removed when the test
    // ends.
    ConnectOrThrow(Database, QStringLiteral("Provider=QSQLITE;Data Source=%1/demo.db").arg(dir.path()), true);
    CreateDatabase(Database);
    Operator.Load(QStringLiteral("sa"));
    FillDemoData(Database, ThroughBills());

    // Every purchase and sale passes the wholeness checks.
    EXPECT_EQ(DocumentFaults(Database), QStringList());
    for (const QString& table : {QStringLiteral("buy"), QStringLiteral("sale")}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_GT(TradeTest::Count(table), 100);
        EXPECT_EQ(TradeTest::Count(table, QStringLiteral("Billman<>'sa'")), 0);
        // Older than a month before the end: approved; the last weeks: not yet.
        EXPECT_EQ(TradeTest::Count(table, QStringLiteral("BizDate<'2013-11-01' and CheckTime is null")), 0);
        EXPECT_GT(TradeTest::Count(table, QStringLiteral("BizDate>'2013-12-01' and CheckTime is null")), 0);
    }
    EXPECT_GT(TradeTest::Count(QStringLiteral("saledlsizes")), 0);
    // No sale line keeps a cost other than 0.
    EXPECT_EQ(TradeTest::Count(QStringLiteral("saledl"), QStringLiteral("Cost<>0")), 0);
    // Each of the firm's purchases passes the checks a window or `post` makes before saving it
    // again, those with one goods item in several colours or sizes too.
    EXPECT_GT(TradeTest::Scalar(QStringLiteral("select count(*) from (select MastId from buydl group by MastId, WareId "
                                               "having count(*)>1) x"))
                  .toInt(),
              0);
    // Every stored purchase is loaded back and must pass Validate with no message.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id from buy")); q.next();) {
        RBuy bill;
        bill.Id = q.value(0).toInt();
        ASSERT_TRUE(TBuyBill::Load(bill));
        EXPECT_EQ(TBuyBill::Validate(bill), QString()) << bill.Code.toStdString();
    }
    // The operator is cleared and the connection closed, so later tests start without this
    // database.
    Operator.Clear();
    Database.SetConnected(false);
}

TEST(DemoThroughBills, AppendingNeedsTheDocumentServicesAndTheFirmsMasterData) {
    QTemporaryDir dir;
    ConnectOrThrow(Database, QStringLiteral("Provider=QSQLITE;Data Source=%1/demo.db").arg(dir.path()), true);
    CreateDatabase(Database);
    DemoOptions options = ThroughBills();
    options.append = true;
    // Appending with no master data throws.
    EXPECT_THROW(FillDemoData(Database, options), Exception); // no master data yet
    options.tradeWriter = nullptr;
    // With tradeWriter cleared, appending throws too.
    EXPECT_THROW(FillDemoData(Database, options), Exception);
    // Neither failed attempt left a purchase behind.
    EXPECT_EQ(TradeTest::Count(QStringLiteral("buy")), 0);
    Database.SetConnected(false);
}

// Three `tradebook-cli demo --append` started together on one PostgreSQL database.
using DemoAppend = DbTest;

TEST_P(DemoAppend, ThreeProcessesAppendingAtOnceAllFinishWithWholeDocuments) {
    CreateDatabase(Database);
    // The database is filled once in this process before the appenders start.
    FillDemoData(Database, DemoOptions{});
    const int before = TradeTest::Count(QStringLiteral("buy")) + TradeTest::Count(QStringLiteral("sale"));

    std::vector<std::unique_ptr<QProcess>> appenders;
    for (int seed = 1; seed <= 3; ++seed) {
        auto process = std::make_unique<QProcess>();
        // Each appender gets its own seed, 1 to 3, and the same connection string.
        process->start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), ConnectionString(), QStringLiteral("demo"),
                                                       QStringLiteral("--append"), QStringLiteral("--seed"),
                                                       QString::number(seed)});
        ASSERT_TRUE(process->waitForStarted(10000));
        appenders.push_back(std::move(process));
    }
    for (auto& process : appenders) {
        // Each process may take up to 100 seconds and must end normally with exit code 0; its
        // standard error is shown on failure.
        ASSERT_TRUE(process->waitForFinished(100000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    // Together the three appends must add more documents than the first fill wrote.
    EXPECT_GT(TradeTest::Count(QStringLiteral("buy")) + TradeTest::Count(QStringLiteral("sale")), before * 2);
    EXPECT_EQ(DocumentFaults(Database), QStringList());
}

// This suite runs only on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, DemoAppend, ::testing::Values(TEngine::PostgreSQL), EngineName);
