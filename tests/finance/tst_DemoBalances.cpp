// The demonstration firm saves its receipts, payments, other receivables and payables, other
// income, expenses and transfers through the services; tradebook-cli balances and accounts agree
// with the balances summed here row by row, and profit with the sale lines of the period. Its
// cash and bank accounts stay in credit, small firm or large.

#include "FinanceFixture.h"

#include "support/SchemaTest.h"
#include "trade/DemoTradeSaver.h"
#include "finance/DemoCashSaver.h"
#include "finance/DemoFinanceSaver.h"
#include "finance/TBankBook.h"
#include "finance/TBankFundCalc.h"
#include "stock/DemoStockSaver.h"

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

// Cents per account from each table on its own: the opening balance, purchases and sales paid
// on the spot (returns back), receipts and payments with advances and other amounts, other
// income, expenses and both ends of every transfer.
std::map<int, qint64> AccountsByHand() {
    std::map<int, qint64> held;
    auto cents = [](const QVariant& v) { return std::llround(v.toDouble() * 100); };
    auto each = [](const QString& sql, const std::function<void(const QSqlQuery&)>& f) {
        for (QSqlQuery q = Database.OpenQuery(sql); q.next();) f(q);
    };
    each(QStringLiteral("select Id, Balance from fn_bank"), [&](const QSqlQuery& q) { held[q.value(0).toInt()] += cents(q.value(1)); });
    for (const char* trade : {"sale", "buy"})
        each(QStringLiteral("select RecpBankId, TypeId, RecpFund1 from %1 where RecpBankId is not null").arg(QLatin1String(trade)),
             [&](const QSqlQuery& q) {
                 const int sign = (q.value(1).toInt() == 2 ? -1 : 1) * (QLatin1String(trade) == QLatin1String("sale") ? 1 : -1);
                 held[q.value(0).toInt()] += sign * cents(q.value(2));
             });
    each(QStringLiteral("select BankId, Sign, RecFund1, OtherFund1, Prefund1 from receipt"), [&](const QSqlQuery& q) {
        held[q.value(0).toInt()] += q.value(1).toInt() * (cents(q.value(2)) + cents(q.value(3)) + cents(q.value(4)));
    });
    each(QStringLiteral("select BankId, Sign, PayFund1, OtherFund1, Prefund1 from payment"), [&](const QSqlQuery& q) {
        held[q.value(0).toInt()] -= q.value(1).toInt() * (cents(q.value(2)) + cents(q.value(3)) + cents(q.value(4)));
    });
    each(QStringLiteral("select BankId, Fund1 from fn_income"), [&](const QSqlQuery& q) { held[q.value(0).toInt()] += cents(q.value(1)); });
    each(QStringLiteral("select BankId, Fund1 from fn_outlay"), [&](const QSqlQuery& q) { held[q.value(0).toInt()] -= cents(q.value(1)); });
    each(QStringLiteral("select InId, InFund, OutId, OutFund from fn_bnktransfer"), [&](const QSqlQuery& q) {
        held[q.value(0).toInt()] += cents(q.value(1));
        held[q.value(2).toInt()] -= cents(q.value(3));
    });
    return held;
}

QStringList Cli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(TRADEBOOK_CLI), args);
    EXPECT_TRUE(cli.waitForFinished(300000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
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

TEST_P(DemoBalances, AccountsAndProfitOfTheDemonstrationFirmAgreeWithTheDocuments) {
    DemoOptions options;
    options.endDate = QDate(2026, 6, 30);
    options.tradeWriter = SaveDemoTrade;
    options.settlementWriter = SaveDemoSettlement;
    options.shouldWriter = SaveDemoShould;
    options.cashWriter = SaveDemoCash;
    options.bankTransferWriter = SaveDemoBankTransfer;
    FillDemoData(Database, options);
    // Saved by the services: numbered, prepared by sa, the old ones approved; exchanges among them.
    for (const auto& [table, prefix] : {std::pair{"fn_income", "SL"}, {"fn_outlay", "FY"}, {"fn_bnktransfer", "BT"}}) {
        SCOPED_TRACE(table);
        EXPECT_GT(FinanceTest::Scalar(QStringLiteral("select count(*) from %1 where Billman='sa' and Code like '%2%'")
                                          .arg(QLatin1String(table), QLatin1String(prefix)))
                      .toInt(),
                  3);
        EXPECT_GT(FinanceTest::Scalar(QStringLiteral("select count(*) from %1 where CheckTime is not null").arg(QLatin1String(table))).toInt(), 0);
    }
    EXPECT_GT(FinanceTest::Scalar(QStringLiteral("select count(*) from fn_bnktransfer where InFund<>OutFund")).toInt(), 0);

    QStringList lines = Cli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("accounts")});
    ASSERT_FALSE(lines.isEmpty());
    ASSERT_EQ(lines.takeFirst(), QStringLiteral("BankId,BankName,Balance"));
    std::map<int, qint64> held = AccountsByHand();
    int nonZero = 0;
    for (const QString& line : lines) {
        const QStringList cells = line.split(u',');
        const int id = cells.first().toInt();
        const qint64 printed = std::llround(cells.last().toDouble() * 100);
        EXPECT_EQ(printed, held[id]) << line.toStdString();
        nonZero += printed != 0;
        held.erase(id);
    }
    EXPECT_GT(nonZero, 1);
    for (const auto& [id, cents] : held) EXPECT_EQ(cents, 0) << "account " << id << " not printed";

    // Revenue and cost of the sales row: the signed sale lines of the period, after the costing.
    Cli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("recost")});
    qint64 revenue = 0, cost = 0;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral(
             "select m.TypeId, d.Fund, d.Cost from sale m, saledl d where m.Id=d.MastId and m.BizDate>=%1 and m.BizDate<=%2")
                                              .arg(Database.DateToSql(QDate(2026, 1, 1)), Database.DateToSql(QDate(2026, 3, 31))));
         q.next();) {
        const int sign = q.value(0).toInt() == 2 ? -1 : 1;
        revenue += sign * std::llround(q.value(1).toDouble() * 100);
        cost += sign * std::llround(q.value(2).toDouble() * 100);
    }
    const QStringList profit = Cli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("profit"), QStringLiteral("--from"),
                                    QStringLiteral("2026-01-01"), QStringLiteral("--to"), QStringLiteral("2026-03-31")});
    ASSERT_GE(profit.size(), 2);
    EXPECT_EQ(profit[0], QStringLiteral("TypeName,ItemName,Fund,Cost,Profit"));
    const QStringList sales = profit[1].split(u',');
    ASSERT_EQ(sales.size(), 5);
    EXPECT_EQ(sales[0], QStringLiteral("销货"));
    EXPECT_GT(revenue, 0);
    EXPECT_GT(cost, 0);
    EXPECT_NEAR(std::llround(sales[2].toDouble() * 100), revenue, 1);
    EXPECT_NEAR(std::llround(sales[3].toDouble() * 100), cost, 1);
}

// After the fill no account ends a day of the two years below zero, and none is below zero at
// the end.
void ExpectEveryAccountInCredit(const DemoOptions& options) {
    FillDemoData(Database, options);
    const QDate end = options.endDate, first = end.addYears(-2).addDays(1);
    TBankFundCalc calc;
    calc.Calc(end);
    TBankBook book;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Name from fn_bank order by Id")); q.next();) {
        const int id = q.value(0).toInt();
        SCOPED_TRACE(q.value(1).toString().toStdString());
        EXPECT_GE(calc.Fetch(id), 0);
        book.Query(id, first, end);
        const TDataSet* ds = book.DataSet();
        ASSERT_GT(ds->RecordCount(), 1);
        // The balance a day ends with: the last line of that day.
        for (int row = 0; row < ds->RecordCount(); ++row) {
            const QDate day = ds->CellValue(row, book.BizDateFld->Index()).toDate();
            if (row + 1 < ds->RecordCount() && ds->CellValue(row + 1, book.BizDateFld->Index()).toDate() == day) continue;
            const double balance = ds->CellValue(row, book.BalanceFld->Index()).toDouble();
            ASSERT_GE(balance, 0) << day.toString(Qt::ISODate).toStdString();
        }
        EXPECT_NEAR(ds->CellValue(ds->RecordCount() - 1, book.BalanceFld->Index()).toDouble(), calc.Fetch(id), 0.005);
    }
}

// The first start fills scale 1 up to today: rent and wages weigh most on the smallest firm, and
// its few foreign partners may buy less than it buys from theirs.
TEST_P(DemoBalances, TheFirstStartFirmsAccountsStayInCredit) {
    ExpectEveryAccountInCredit({.endDate = QDate::currentDate(),
                                .tradeWriter = SaveDemoTrade,
                                .stockWriter = SaveDemoStockDocument,
                                .settlementWriter = SaveDemoSettlement,
                                .shouldWriter = SaveDemoShould,
                                .cashWriter = SaveDemoCash,
                                .bankTransferWriter = SaveDemoBankTransfer});
}

// Written as rows: through the services this size takes minutes. The money moves the same way.
TEST_P(DemoBalances, ALargerFirmsAccountsStayInCredit) {
    ExpectEveryAccountInCredit({.scale = 10, .endDate = QDate(2026, 6, 30)});
}

} // namespace
