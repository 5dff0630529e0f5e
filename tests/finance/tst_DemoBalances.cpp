// The demonstration firm saves its receipts, payments and other receivables and payables through
// the services, and tradebook-cli balances agrees with the balances summed here row by row.

#include "FinanceFixture.h"

#include "support/SchemaTest.h"
#include "trade/DemoTradeSaver.h"
#include "finance/DemoFinanceSaver.h"

#include <QProcess>
#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

class DemoBalances : public SchemaTest {};
INSTANTIATE_DB_TEST(DemoBalances);

// Cents owed per partner: signed goods documents less their on-the-spot part, plus the other
// documents, less everything settled or taken in advance.
std::map<int, qint64> SummedByHand(TSide side) {
    const TFinanceSide& s = SideOf(side);
    std::map<int, qint64> owed;
    auto cents = [](double v) { return std::llround(v * 100); };
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select ClientId, TypeId, ShldFund, RecpFund from %1").arg(s.Trade));
         q.next();) {
        const int sign = q.value(1).toInt() == 2 ? -1 : 1;
        owed[q.value(0).toInt()] += sign * (cents(q.value(2).toDouble()) - cents(q.value(3).toDouble()));
    }
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select ClientId, Sign, Fund from %1").arg(s.Should)); q.next();)
        owed[q.value(0).toInt()] += q.value(1).toInt() * cents(q.value(2).toDouble());
    for (QSqlQuery q = Database.OpenQuery(
             QStringLiteral("select ClientId, Sign, %1, OtherFund, DisFund, Prefund from %2").arg(s.Settled, s.Settle));
         q.next();)
        owed[q.value(0).toInt()] -= q.value(1).toInt() * (cents(q.value(2).toDouble()) + cents(q.value(3).toDouble()) +
                                                          cents(q.value(4).toDouble()) + cents(q.value(5).toDouble()));
    return owed;
}

TEST_P(DemoBalances, BalancesOfTheDemonstrationFirmAgreeWithTheDocuments) {
    DemoOptions options;
    options.endDate = QDate(2026, 6, 30);
    options.tradeWriter = SaveDemoTrade;
    options.settlementWriter = SaveDemoSettlement;
    options.shouldWriter = SaveDemoShould;
    FillDemoData(Database, options);

    for (TSide side : FinanceTest::Sides) {
        const TFinanceSide& s = SideOf(side);
        SCOPED_TRACE(s.Partner.toStdString());
        // Saved by the services: numbered, prepared by sa, the old ones approved.
        EXPECT_GT(FinanceTest::Scalar(QStringLiteral("select count(*) from %1 where Billman='sa' and Code like '%2%'")
                                          .arg(s.Settle, s.SettleCodePrefix))
                      .toInt(),
                  50);
        EXPECT_GT(FinanceTest::Scalar(QStringLiteral("select count(*) from %1 where CheckTime is not null").arg(s.Should)).toInt(), 0);

        QProcess cli;
        cli.start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), ConnectionString(), QStringLiteral("balances"),
                                                  QStringLiteral("--side"),
                                                  side == TSide::Receivable ? QStringLiteral("in") : QStringLiteral("out")});
        ASSERT_TRUE(cli.waitForFinished(120000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.takeFirst(), QStringLiteral("ClientId,ClientName,Balance"));
        std::map<int, qint64> owed = SummedByHand(side);
        int nonZero = 0;
        for (const QString& line : lines) {
            const QStringList cells = line.split(u',');
            const int id = cells.first().toInt();
            const qint64 printed = std::llround(cells.last().toDouble() * 100);
            EXPECT_EQ(printed, owed[id]) << line.toStdString();
            nonZero += printed != 0;
            owed.erase(id);
        }
        EXPECT_GT(nonZero, 0);
        for (const auto& [id, cents] : owed) EXPECT_EQ(cents, 0) << "partner " << id << " not printed";
    }
}

} // namespace
