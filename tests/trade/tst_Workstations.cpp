// Several workstations saving documents at once, and a workstation killed in the middle of a
// save: separate processes (trade_document_saver) against one database.

#include "DocumentCheck.h"
#include "TradeFixture.h"

#include "core/TKeyValue.h"
#include "data/DatabaseCreator.h"
#include "DocumentKinds.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

struct Acknowledged {
    QString table;
    int id;
    QString code;
};

// The lines a saver printed: acknowledged documents, and the count of reported failures.
struct SaverOutput {
    QList<Acknowledged> saved;
    QStringList failures;
    int reported = 0;
    int announced = 0; // saves that reached the inside of their transaction
};

SaverOutput Parse(const QByteArray& output) {
    SaverOutput out;
    for (const QString& line : QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        ++out.reported;
        if (parts.value(0) == QLatin1String("SAVING")) {
            --out.reported;
            ++out.announced;
        } else if (parts.value(0) == QLatin1String("OK") && parts.size() == 4) {
            out.saved.append({parts[1], parts[2].toInt(), parts[3]});
        } else {
            out.failures << line;
        }
    }
    return out;
}

std::unique_ptr<QProcess> StartSaver(const QString& connection, int count, int first, bool announce = false) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args{connection, QString::number(count), QString::number(first)};
    if (announce) args << QStringLiteral("announce");
    process->start(QStringLiteral(TRADE_DOCUMENT_SAVER), args);
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
}

// Every acknowledged document is stored under its code.
void ExpectStored(const QList<Acknowledged>& saved) {
    for (const Acknowledged& a : saved) {
        QSqlQuery q = Database.OpenQuery(QStringLiteral("select Code from %1 where Id=%2").arg(a.table).arg(a.id));
        EXPECT_TRUE(q.next() && q.value(0).toString() == a.code) << a.table.toStdString() << ' ' << a.id;
    }
}

} // namespace

using Workstations = TradeTest;

TEST_P(Workstations, SavingAtTheSameMomentGivesEveryDocumentItsOwnKeysAndCode) {
    const int processes = 4, each = 16;
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int p = 0; p < processes; ++p) savers.push_back(StartSaver(ConnectionString(), each, p * each));

    QList<Acknowledged> saved;
    for (auto& saver : savers) {
        ASSERT_TRUE(saver->waitForFinished(90000));
        EXPECT_EQ(saver->exitCode(), 0) << saver->readAllStandardError().toStdString();
        const SaverOutput out = Parse(saver->readAllStandardOutput());
        EXPECT_EQ(out.reported, each); // every attempt answered
        EXPECT_EQ(out.failures, QStringList());
        saved += out.saved;
    }

    ExpectStored(saved);
    QSet<QString> codes;
    for (const Acknowledged& a : saved) codes.insert(a.table + a.code);
    EXPECT_EQ(codes.size(), saved.size());
    EXPECT_EQ(Count(QStringLiteral("buy")) + Count(QStringLiteral("sale")), saved.size()); // nothing unreported
    EXPECT_EQ(Count(QStringLiteral("buydl")) + Count(QStringLiteral("saledl")),
              Scalar(QStringLiteral("select count(distinct dlId) from buydl")).toInt() +
                  Scalar(QStringLiteral("select count(distinct dlId) from saledl")).toInt());
    EXPECT_EQ(DocumentFaults(Database), QStringList());
}

INSTANTIATE_DB_TEST(Workstations);

// A workstation killed (SIGKILL) in the middle of a save, a few hundred times, on one SQLite
// file: the file stays sound and every document is whole or absent. The saver says when it is
// inside a save's transaction; the kill follows after one to three such saves.
TEST(WorkstationCrash, KilledSavesLeaveEveryDocumentWholeOrAbsent) {
    QTemporaryDir dir;
    const QString connection = QStringLiteral("Provider=QSQLITE;Data Source=%1/crash.db").arg(dir.path());
    {
        TDatabase db;
        ConnectOrThrow(db, connection, true);
        CreateDatabase(db);
        InsertTradeMasterData(db);
    }
    QRandomGenerator random(20130903);
    QList<Acknowledged> saved;
    int killedWhileSaving = 0;
    const int rounds = 300;
    TDatabase db;
    for (int round = 0; round < rounds; ++round) {
        auto saver = StartSaver(connection, 100000, round * 100000, true);
        const int saves = random.bounded(1, 4);
        QByteArray output;
        while (output.count("SAVING") < saves && saver->waitForReadyRead(10000))
            output += saver->readAllStandardOutput();
        saver->kill(); // SIGKILL, while the last announced save sleeps inside its transaction
        saver->waitForFinished(10000);
        output += saver->readAllStandardOutput();
        const SaverOutput out = Parse(output);
        saved += out.saved;
        // The last line is the announcement of a save that never committed.
        if (out.announced == out.saved.size() + 1) ++killedWhileSaving;

        if (round % 50 == 49 || round == rounds - 1) {
            SCOPED_TRACE(round);
            ConnectOrThrow(db, connection);
            QSqlQuery q = db.OpenQuery(QStringLiteral("PRAGMA integrity_check"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
            EXPECT_EQ(DocumentFaults(db), QStringList());
            db.SetConnected(false);
        }
    }
    EXPECT_GT(killedWhileSaving, rounds * 9 / 10); // the kills landed while documents were being saved

    ConnectOrThrow(Database, connection);
    ExpectStored(saved);
    EXPECT_GE(TradeTest::Count(QStringLiteral("buy")) + TradeTest::Count(QStringLiteral("sale")), saved.size());
    Database.SetConnected(false);
}

// A clerk reading the negative-stock warning holds no transaction: another workstation saves at
// once, and the first save goes on when the clerk does.
TEST_P(Workstations, WhileOneIsAskedAboutNegativeStockAnotherSavesAtOnce) {
    TKeyValue::SetValue(15, 1);
    QProcess asking;
    asking.start(QStringLiteral(TRADE_DOCUMENT_SAVER), {ConnectionString(), QStringLiteral("ask-sale")});
    ASSERT_TRUE(asking.waitForStarted(10000));
    ASSERT_TRUE(asking.waitForReadyRead(30000));
    ASSERT_EQ(asking.readLine().trimmed(), QByteArray("ASKING"));

    // This workstation saves a purchase and a sale while the other one is asking.
    RBuy buy = MakeBill<BuyKind>(1);
    RSale sale = MakeBill<SaleKind>(1);
    sale.Details[0].WareId = 2; // not below zero: no question here
    QString message;
    EXPECT_TRUE(TBuyBill::Save(buy, message)) << message.toStdString();
    EXPECT_TRUE(TSaleBill::Save(sale, message)) << message.toStdString();
    EXPECT_EQ(asking.state(), QProcess::Running);

    asking.write("go on\n");
    asking.closeWriteChannel();
    ASSERT_TRUE(asking.waitForFinished(30000));
    const QString said = QString::fromUtf8(asking.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(said.startsWith(QStringLiteral("OK sale"))) << said.toStdString();
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
}
