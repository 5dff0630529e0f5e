// Receipts, payments, other receivables and payables on the document pattern: saving with
// lines, the preparer and approval guards, the refusal of over-settlement (also when several
// workstations settle one document at once) and tradebook-cli post and balances.

#include "FinanceFixture.h"

#include "finance/TSettlementBill.h"
#include "finance/TSettlementTrail.h"
#include "finance/TShouldBill.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <memory>

namespace {

class FinanceDocuments : public FinanceTest {};
INSTANTIATE_DB_TEST(FinanceDocuments);


const QDate Day(2026, 3, 10);

template <class Bill, class Record> bool Delete(const Record& bill, QString& message) { return Bill::Delete(bill, message); }

TEST_P(FinanceDocuments, SettlementKeepsChangesAndDropsRemovedLines) {
    FOR_EACH_SIDE {
        const int a = Trade(side, Day, 100), b = Trade(side, Day, 200), c = Trade(side, Day, 300);
        RSettlement bill = Settlement(Day);
        bill.Details << Line(a, 100) << Line(b, 50, 5);
        ASSERT_EQ(Save(side, bill), QString());
        EXPECT_TRUE(bill.Code.startsWith(SideOf(side).SettleCodePrefix));
        EXPECT_EQ(bill.SettledFund, 150);
        EXPECT_EQ(bill.DisFund, 5);
        const int keptLine = bill.Details[1].dlId;

        // Drop the first line, change the second, add a third.
        bill.Details.removeFirst();
        bill.Details[0].dlSettledFund = 60;
        bill.Details << Line(c, 300);
        ASSERT_EQ(Save(side, bill), QString());

        RSettlement loaded;
        loaded.Id = bill.Id;
        ASSERT_TRUE(side == TSide::Receivable ? TReceiptBill::Load(loaded) : TPaymentBill::Load(loaded));
        ASSERT_EQ(loaded.Details.size(), 2);
        EXPECT_EQ(loaded.Details[0].dlId, keptLine);
        EXPECT_EQ(loaded.Details[0].dlSettledFund, 60);
        EXPECT_EQ(loaded.Details[1].DocumentId, c);
        EXPECT_EQ(loaded.SettledFund, 360);
        EXPECT_EQ(Gathering(side, a).balance, 100); // no longer settled
        EXPECT_EQ(Gathering(side, b).balance, 135);
    }
}

TEST_P(FinanceDocuments, OverSettlementIsRefusedAndLeavesNothing) {
    FOR_EACH_SIDE {
        const int sale = Trade(side, Day, 100, 30); // 70 left after the on-the-spot payment
        RSettlement first = Settlement(Day);
        first.Details << Line(sale, 60, 5);
        ASSERT_EQ(Save(side, first), QString());

        RSettlement second = Settlement(Day);
        second.Prefund1 = 20;
        second.Details << Line(sale, 5, 1);
        const QString message = Save(side, second);
        EXPECT_EQ(message, QStringLiteral("\r\n单据T%1已结算101.00,超过了单据金额100.00,不允许保存.").arg(sale));
        EXPECT_EQ(second.Id, 0);
        EXPECT_EQ(Count(SideOf(side).Settle), 1);
        EXPECT_EQ(Count(SideOf(side).SettleLines), 1);

        // Exactly what is left is fine.
        second.Details[0].dlDisFund = 0;
        EXPECT_EQ(Save(side, second), QString());
        EXPECT_EQ(Gathering(side, sale).balance, 0);

        // A document deleted meanwhile cannot be settled.
        RSettlement gone = Settlement(Day);
        gone.Details << Line(999, 1);
        ASSERT_EQ(Save(side, gone), QStringLiteral("\r\n结算的单据999已经被删除."));
    }
}

// A line settles its document in the bill's currency: a document in another currency is
// refused by name, whichever currency the bill is in, and nothing is written.
TEST_P(FinanceDocuments, SettlementOfADocumentInAnotherCurrencyIsRefused) {
    const QString local = Scalar(QStringLiteral("select Name from bizhong where Id=1")).toString();
    FOR_EACH_SIDE {
        const int inLocal = Trade(side, Day, 100), inDollars = Trade(side, Day, 100, 0, 1, Partner, 7);
        struct Case {
            int currency;
            double rate;
            QString expected;
        };
        const QList<Case> cases{
            {1, 1, QStringLiteral("\r\n单据T%1的币种是美元,与本单的币种%2不同,不能在本单结算.").arg(inDollars).arg(local)},
            {Dollar, 7, QStringLiteral("\r\n单据T%1的币种是%2,与本单的币种美元不同,不能在本单结算.").arg(inLocal).arg(local)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.currency);
            RSettlement bill = Settlement(Day);
            bill.BizhongId = c.currency;
            bill.BizhongRate = c.rate;
            bill.Details << Line(inLocal, 10) << Line(inDollars, 10);
            EXPECT_EQ(Save(side, bill), c.expected);
            EXPECT_EQ(Count(SideOf(side).Settle), 0);
        }
        RSettlement matching = Settlement(Day);
        matching.BizhongId = Dollar;
        matching.BizhongRate = 7;
        matching.Details << Line(inDollars, 10);
        EXPECT_EQ(Save(side, matching), QString());
    }
}

TEST_P(FinanceDocuments, TrailShowsTheOnTheSpotPaymentThenEverySettlementSigned) {
    FOR_EACH_SIDE {
        const int paid = Trade(side, Day, 100, 30), unpaid = Trade(side, Day, 50);
        RSettlement later = Settlement(Day.addDays(2));
        later.Details << Line(paid, 70) << Line(unpaid, 50);
        ASSERT_EQ(Save(side, later), QString());
        RSettlement earlier = Settlement(Day.addDays(1), Partner, -1);
        earlier.Details << Line(paid, 5, 1);
        ASSERT_EQ(Save(side, earlier), QString());

        const TSettlementTrail trail(side);
        const QList<TTrailRow> rows = trail.Query(paid);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].BillType, SideOf(side).TradeBillType);
        EXPECT_EQ(rows[0].Recfund, 30);
        EXPECT_EQ(rows[0].Recbank, QStringLiteral("现金"));
        EXPECT_EQ(rows[1].BillId, earlier.Id); // by date
        EXPECT_EQ(rows[1].Recfund, -5);
        EXPECT_EQ(rows[1].Disfund, -1);
        EXPECT_EQ(rows[2].Recfund, 70);
        // Without an on-the-spot account only the settlement lines.
        const QList<TTrailRow> other = trail.Query(unpaid);
        ASSERT_EQ(other.size(), 1);
        EXPECT_EQ(other[0].BillType, SideOf(side).SettleBillType);
    }
}

TEST_P(FinanceDocuments, SettlementNeedsItsFieldsAndDifferentDocuments) {
    FOR_EACH_SIDE {
        const int sale = Trade(side, Day, 100);
        RSettlement bill = Settlement(Day);
        bill.BankId.reset();
        bill.HandmanId.reset();
        EXPECT_EQ(Save(side, bill), QStringLiteral("\r\n必须填写以下项目: 帐户, 经手人"));
        bill = Settlement(Day);
        bill.Details << Line(sale, 10) << Line(sale, 20);
        EXPECT_EQ(Save(side, bill),
                  QStringLiteral("\r\n明细第 1 行与第 2 行的记录重复"));
    }
}

// A settlement line moves money the way of its header: a negative amount, a negative discount
// or a line settling nothing is refused; a document closed by its discount alone is not.
TEST_P(FinanceDocuments, ASettlementLineSettlesAnAmountAboveZero) {
    FOR_EACH_SIDE {
        const int sale = Trade(side, Day, 1000);
        struct Case {
            const char* name;
            double settled, discount;
            QString message;
        };
        const Case cases[] = {
            {"minus 500", -500, 0, QStringLiteral("\r\n明细第 1 行本次结算必须大于0")},
            {"nothing", 0, 0, QStringLiteral("\r\n明细第 1 行本次结算必须大于0")},
            {"a negative discount", 100, -10, QStringLiteral("\r\n明细第 1 行本次结算必须大于0")},
            {"the discount alone", 0, 10, {}},
            {"500", 500, 0, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            RSettlement bill = Settlement(Day);
            bill.Details << Line(sale, c.settled, c.discount);
            EXPECT_EQ(Save(side, bill), c.message);
        }
        EXPECT_DOUBLE_EQ(Gathering(side, sale).balance, 1000 - 10 - 500);
    }
}

// Amounts no firm can mean are refused with the field named; an amount that wrapped in the
// conversion to cents passed the over-settlement check before.
TEST_P(FinanceDocuments, AmountsBeyondWhatTheColumnsHoldAreRefused) {
    FOR_EACH_SIDE {
        const int sale = Trade(side, Day, 100);
        RSettlement bill = Settlement(Day);
        bill.Details << Line(sale, 1e17);
        EXPECT_EQ(Save(side, bill), QStringLiteral("\r\n结算金额 1e+17 超出范围,金额须小于 10000000000000"
                                                   "\r\n原币结算金额 1e+17 超出范围,金额须小于 10000000000000"
                                                   "\r\n明细第 1 行的本次结算 1e+17 超出范围,金额须小于 10000000000000"));
        bill = Settlement(Day);
        bill.Prefund1 = 1e308;
        EXPECT_TRUE(Save(side, bill).contains(QStringLiteral("预收预付 1e+308 超出范围")));
        bill = Settlement(QDate(9999, 12, 31));
        bill.Details << Line(sale, 10);
        EXPECT_EQ(Save(side, bill), QStringLiteral("\r\n日期 9999-12-31 超出范围,须在 1900-01-01 至 2100-12-31 之间"));
        EXPECT_EQ(Count(SideOf(side).Settle), 0);
        // Below the bounds, an amount past the document's is still refused by the settlement check.
        bill = Settlement(Day);
        bill.Details << Line(sale, 9e12);
        EXPECT_TRUE(Save(side, bill).contains(QStringLiteral("超过了单据金额100.00")));
    }
}

// The other receivables and payables are guarded as every document: only the preparer
// changes or deletes them, only while they are unapproved.
TEST_P(FinanceDocuments, OtherReceivablesAndPayablesKeepThePreparerAndApprovalGuards) {
    struct Case {
        const char* name;
        bool approve;
        bool byOther;
        bool remove;
        QString expected; // %1 the operator, %2 the preparer
    };
    const QList<Case> cases{
        {"another changes", false, true, false, QStringLiteral("操作员li不是单据的编制人sa,不允许修改.")},
        {"approved, changed", true, false, false, QStringLiteral("单据已经被用户sa在")},
        {"another deletes", false, true, true, QStringLiteral("操作员li不是单据的编制人sa,不允许删除.")},
        {"approved, deleted", true, false, true, QStringLiteral("单据已经被其他用户sa审核,不允许删除.")},
    };
    FOR_EACH_SIDE {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Operator.Load(QStringLiteral("sa"));
            RShould bill;
            bill.Id = Should(side, Day, 100);
            const bool receivable = side == TSide::Receivable;
            ASSERT_TRUE(receivable ? TShldinBill::Load(bill) : TShldoutBill::Load(bill));
            if (c.approve) {
                ASSERT_TRUE(receivable ? TShldinBill::Check(bill) : TShldoutBill::Check(bill));
            }
            if (c.byOther) SwitchOperator(QStringLiteral("li"), QStringLiteral(",22,23,61,62,"));
            QString message;
            bill.Fund = bill.Fund1 = 999;
            const bool done = c.remove ? (receivable ? Delete<TShldinBill>(bill, message) : Delete<TShldoutBill>(bill, message))
                                       : (receivable ? TShldinBill::Save(bill, message) : TShldoutBill::Save(bill, message));
            EXPECT_FALSE(done);
            EXPECT_TRUE(message.startsWith(c.expected)) << message.toStdString();
            EXPECT_EQ(Scalar(QStringLiteral("select Fund from %1 where Id=:Id").arg(SideOf(side).Should),
                             {DBParam("Id", bill.Id)})
                          .toDouble(),
                      100);
        }
        Operator.Load(QStringLiteral("sa"));
    }
}

TEST_P(FinanceDocuments, OtherReceivableOfItsPreparerChangesAndGoes) {
    FOR_EACH_SIDE {
        RShould bill;
        bill.Id = Should(side, Day, 100, -1);
        const bool receivable = side == TSide::Receivable;
        ASSERT_TRUE(receivable ? TShldinBill::Load(bill) : TShldoutBill::Load(bill));
        EXPECT_TRUE(bill.Code.startsWith(SideOf(side).ShouldCodePrefix));
        EXPECT_EQ(bill.Sign, -1);
        EXPECT_FALSE(bill.ItemName.isEmpty());
        QString message;
        bill.Fund1 = 0;
        EXPECT_EQ(receivable ? TShldinBill::Validate(bill) : TShldoutBill::Validate(bill), QStringLiteral("\r\n金额必须大于0"));
        bill.Fund = bill.Fund1 = 40;
        EXPECT_TRUE(receivable ? TShldinBill::Save(bill, message) : TShldoutBill::Save(bill, message));
        EXPECT_TRUE(receivable ? Delete<TShldinBill>(bill, message) : Delete<TShldoutBill>(bill, message));
        EXPECT_EQ(Count(SideOf(side).Should), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// tradebook-cli

struct CliRun {
    int exitCode = -1;
    QStringList out, err;
};

std::unique_ptr<QProcess> StartCli(const QStringList& args, const QByteArray& input = {}) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(TRADEBOOK_CLI), args);
    EXPECT_TRUE(process->waitForStarted(10000));
    process->write(input);
    process->closeWriteChannel();
    return process;
}

CliRun Finish(QProcess& process) {
    EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(120000));
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

// A receipt (payment) of 2026-03-11 settling the document, as tradebook-cli post reads it; with
// an Id and dlId it changes that settlement's line.
QString SettlementJson(TSide side, int document, double amount, int id = 0, int dlId = 0) {
    const TFinanceSide& s = SideOf(side);
    const QString kind = side == TSide::Receivable ? QStringLiteral("receipt") : QStringLiteral("payment");
    return QStringLiteral(R"({"kind":"%1",%2"BizDate":"2026-03-11","ClientId":1,"BankId":1,"HandmanId":1,)"
                          R"("BizhongId":1,"BizhongRate":1,"lines":[{%3"%4":%5,"%6":%7}]})")
        .arg(kind, id ? QStringLiteral(R"("Id":%1,)").arg(id) : QString(),
             dlId ? QStringLiteral(R"("dlId":%1,)").arg(dlId) : QString(), s.DocumentId)
        .arg(document)
        .arg(s.LineSettled)
        .arg(amount);
}

// Workstations settling one document of 100 at once: every saved settlement counts, none is
// lost, and none takes the document past its amount. First four each post three new
// settlements of 10; then four each raise their own earlier settlement of 10 to 30.
TEST_P(FinanceDocuments, SettlementRaceNeverSettlesPastTheAmount) {
    FOR_EACH_SIDE {
        const TFinanceSide& s = SideOf(side);
        auto json = [side](int document, double amount, int id = 0, int dlId = 0) {
            return SettlementJson(side, document, amount, id, dlId);
        };
        auto race = [&](const QList<QByteArray>& inputs) {
            std::vector<std::unique_ptr<QProcess>> processes;
            for (const QByteArray& input : inputs)
                processes.push_back(StartCli(
                    {QStringLiteral("--db"), ConnectionString(), QStringLiteral("post"), QStringLiteral("-")}, input));
            int saved = 0;
            for (auto& p : processes) {
                const CliRun run = Finish(*p);
                saved += int(run.out.size());
                for (const QString& e : run.err) EXPECT_TRUE(e.contains(QStringLiteral("超过了单据金额"))) << e.toStdString();
            }
            return saved;
        };
        auto settled = [&](int document) {
            return Scalar(QStringLiteral("select sum(%1) from %2 where %3=%4").arg(s.LineSettled, s.SettleLines, s.DocumentId).arg(document))
                .toDouble();
        };

        const int first = Trade(side, Day, 100);
        const QByteArray three = QStringList{json(first, 10), json(first, 10), json(first, 10)}.join(u'\n').toUtf8() + '\n';
        EXPECT_EQ(race({three, three, three, three}), 10);
        EXPECT_EQ(settled(first), 100);
        EXPECT_EQ(Gathering(side, first).balance, 0);

        const int second = Trade(side, Day, 100);
        QList<QByteArray> raises;
        for (int i = 0; i < 4; ++i) {
            RSettlement bill = Settlement(Day);
            bill.Details << Line(second, 10);
            ASSERT_EQ(Save(side, bill), QString());
            raises << json(second, 30, bill.Id, bill.Details[0].dlId).toUtf8() + '\n';
        }
        EXPECT_EQ(race(raises), 3);
        EXPECT_EQ(settled(second), 100);
    }
}

// Two settlements of one document saved at the same time, truly overlapping: the first holds
// its transaction open after its check while a second workstation saves. The second must wait
// for the first's lock and then see its lines; without the lock both would pass their checks
// and together settle 120 of 100. Both raise a settlement saved before, since saving a new
// one waits for the other's new key anyway.
TEST_P(FinanceDocuments, OverlappingSettlementWaitsForTheFirstAndIsRefused) {
    FOR_EACH_SIDE {
        const TFinanceSide& s = SideOf(side);
        const int sale = Trade(side, Day, 100);
        RSettlement first = Settlement(Day), second = Settlement(Day);
        first.Details << Line(sale, 10);
        second.Details << Line(sale, 10);
        ASSERT_EQ(Save(side, first), QString());
        ASSERT_EQ(Save(side, second), QString());
        std::unique_ptr<QProcess> other;
        // Who waits for a lock, seen from outside the held transaction (a transaction sees the
        // server's activity as it was when it first looked).
        const std::unique_ptr<TDatabase> watcher = Engine() == TEngine::PostgreSQL ? SecondConnection() : nullptr;
        auto waiting = [&] {
            QSqlQuery q = watcher->OpenQuery(QStringLiteral("select count(*) from pg_stat_activity where "
                                                            "datname=current_database() and wait_event_type='Lock'"));
            return q.next() && q.value(0).toInt() > 0;
        };
        auto holdOpen = [&] {
            other = StartCli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("post"), QStringLiteral("-")},
                             SettlementJson(side, sale, 60, second.Id, second.Details[0].dlId).toUtf8() + '\n');
            // Until the other save waits for a lock, or has finished without waiting. SQLite
            // writes one transaction at a time, so there it can only wait: give it time to.
            QElapsedTimer held;
            held.start();
            while (!other->waitForFinished(50) && held.elapsed() < 60000) {
                if (watcher ? waiting() : held.elapsed() > 1500) break;
            }
        };
        if (side == TSide::Receivable)
            TReceiptBill::AfterCheck = holdOpen;
        else
            TPaymentBill::AfterCheck = holdOpen;
        first.Details[0].dlSettledFund = 60;
        const QString message = Save(side, first);
        TReceiptBill::AfterCheck = nullptr;
        TPaymentBill::AfterCheck = nullptr;
        EXPECT_EQ(message, QString());
        ASSERT_TRUE(other);
        const CliRun run = Finish(*other);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.join(u'|').toStdString();
        ASSERT_EQ(run.err.size(), 1) << run.err.join(u'|').toStdString();
        EXPECT_TRUE(run.err[0].contains(QStringLiteral("已结算120.00,超过了单据金额100.00"))) << run.err[0].toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select sum(%1) from %2").arg(s.LineSettled, s.SettleLines)).toDouble(), 70);
    }
}

TEST_P(FinanceDocuments, PostAndBalancesFromTheCommandLine) {
    FOR_EACH_SIDE {
        const TFinanceSide& s = SideOf(side);
        const int sale = Trade(side, Day, 300, 0, 1, Partner, 2); // 600 local
        const bool in = side == TSide::Receivable;
        const QString settle = in ? QStringLiteral("receipt") : QStringLiteral("payment");
        const QString should = in ? QStringLiteral("fn_shouldin") : QStringLiteral("fn_shouldout");
        const QStringList docs{
            QStringLiteral(R"({"kind":"%1","BizDate":"2026-03-11","ClientId":1,"BankId":1,"HandmanId":1,"BizhongId":2,)"
                           R"("BizhongRate":2,"Prefund1":5,"lines":[{"%2":%3,"%4":100,"dlDisFund":10}]})")
                .arg(settle, s.DocumentId)
                .arg(sale)
                .arg(s.LineSettled),
            QStringLiteral(R"({"kind":"%1","BizDate":"2026-03-12","ClientId":2,"ItemId":1,"HandmanId":1,"Fund1":25.5,)"
                           R"("Sign":1,"BizhongId":1,"BizhongRate":1,"approve":true})")
                .arg(should),
            QStringLiteral(R"({"kind":"%1","ClientId":1,"lines":[]})").arg(settle),
        };
        CliRun post = Finish(*StartCli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("post"), QStringLiteral("-")},
                                       docs.join(u'\n').toUtf8() + '\n'));
        EXPECT_EQ(post.exitCode, 1);
        ASSERT_EQ(post.out.size(), 2) << post.err.join(u'|').toStdString();
        EXPECT_TRUE(post.out[0].startsWith(settle + QStringLiteral(" 1 ") + s.SettleCodePrefix));
        ASSERT_EQ(post.err.size(), 1);
        EXPECT_TRUE(post.err[0].contains(QStringLiteral("必须填写以下项目: 帐户, 经手人")));
        // Amounts come from the document currency and the rate, not from the file.
        EXPECT_EQ(Scalar(QStringLiteral("select %1 from %2").arg(s.Settled, s.Settle)).toDouble(), 200);
        EXPECT_EQ(Scalar(QStringLiteral("select DisFund from %1").arg(s.Settle)).toDouble(), 20);

        const CliRun balances = Finish(*StartCli({QStringLiteral("--db"), ConnectionString(), QStringLiteral("balances"),
                                                  QStringLiteral("--side"), in ? QStringLiteral("in") : QStringLiteral("out"),
                                                  QStringLiteral("--date"), QStringLiteral("2026-03-31")}));
        EXPECT_EQ(balances.exitCode, 0) << balances.err.join(u'|').toStdString();
        const QString name1 = in ? QStringLiteral("客户甲") : QStringLiteral("供应商甲");
        const QString name2 = in ? QStringLiteral("客户乙") : QStringLiteral("供应商乙");
        // 600 - 200 settled - 20 discount - 10 advance; the other partner's 25.50.
        EXPECT_EQ(balances.out, (QStringList{QStringLiteral("ClientId,ClientName,Balance"),
                                             QStringLiteral("1,%1,370.00").arg(name1),
                                             QStringLiteral("2,%1,25.50").arg(name2)}));
    }
}

} // namespace
