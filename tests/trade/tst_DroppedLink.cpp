// A shop's connection may drop while a document is saved. The save carries a key of its own that
// the server keeps with the document: the clerk is told whether the document was saved, and
// saving again never makes a second one.

#include "DocumentKinds.h"
#include "TradeFixture.h"

#include "support/TcpRelay.h"
#include "trade/TSaleBill.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

class DroppedLink : public TradeTest {
protected:
    static int ServerPort(const QString& connection) {
        return QRegularExpression(QStringLiteral("Port=([0-9]+)")).match(connection).captured(1).toInt();
    }
};
INSTANTIATE_DB_TEST(DroppedLink);

TEST_P(DroppedLink, SavingAgainWithTheSameKeyFindsTheDocument) {
    const RSale unsaved = [] {
        RSale bill = MakeBill<SaleKind>(2);
        bill.SaveKey = QStringLiteral("clerk-retry-1");
        return bill;
    }();
    RSale first = unsaved;
    QString message;
    ASSERT_TRUE(TSaleBill::Save(first, message)) << message.toStdString();
    EXPECT_TRUE(first.SaveKey.isEmpty()); // the next save of this record is another one

    RSale again = unsaved; // as a clerk who never heard back would save it again
    ASSERT_TRUE(TSaleBill::Save(again, message)) << message.toStdString();
    EXPECT_EQ(again.Id, first.Id);
    EXPECT_EQ(again.Code, first.Code);
    EXPECT_EQ(again.Details.size(), 2);
    EXPECT_EQ(Count("sale"), 1);
    EXPECT_EQ(Count("saledl"), 2);
}

TEST_P(DroppedLink, TheClerkIsToldWhetherACutSaveWasSaved) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "a link across the network";
    TcpRelay relay(ServerPort(ConnectionString()));
    ASSERT_EQ(Database.Open(relay.Through(ConnectionString())), "");
    struct Case {
        const char* name;
        QByteArray cutAfter, orAfter; // the message the link drops after (following orAfter)
        bool saved;
    };
    const Case cases[] = {
        // The server commits; its answer never arrives.
        {"after the commit is sent", QByteArray("COMMIT", 7), "savekey", true},
        // The transaction dies with the connection.
        {"after the header is sent", "insert into sale(", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        const int before = Count("sale");
        relay.CutAfter(c.cutAfter, c.orAfter);
        RSale bill = MakeBill<SaleKind>(3);
        QString message;
        bool saved = false;
        QString error;
        try {
            saved = TSaleBill::Save(bill, message);
        } catch (const EDatabaseError& e) {
            error = e.Message();
        }
        EXPECT_TRUE(relay.Cut());
        EXPECT_EQ(saved, c.saved) << error.toStdString();
        EXPECT_EQ(Count("sale"), before + (c.saved ? 1 : 0));
        if (c.saved) {
            EXPECT_TRUE(messages.Texts().join(u'\n').contains(QStringLiteral("单据已经保存"))) << messages.Texts().join(u'\n').toStdString();
            EXPECT_GT(bill.Id, 0);
            EXPECT_EQ(Scalar(QStringLiteral("select Code from sale where Id=:Id"), {DBParam("Id", bill.Id)}).toString(), bill.Code);
        } else {
            EXPECT_TRUE(error.contains(QStringLiteral("什么也没有保存")) || error.contains(QStringLiteral("单据没有保存")))
                << error.toStdString();
            // Saved again once the link is back: one document.
            ASSERT_TRUE(TSaleBill::Save(bill, message)) << message.toStdString();
            EXPECT_EQ(Count("sale"), before + 1);
        }
    }
}

TEST_P(DroppedLink, PostingALineTwiceAroundACutMakesOneDocument) {
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP() << "a link across the network";
    TcpRelay relay(ServerPort(ConnectionString()));
    const QByteArray line = QStringLiteral(
        R"({"kind":"buy","SaveKey":"shop-7-0042","BizDate":"2026-12-01","HouseId":1,"ClientId":1,"BuymanId":1,"TypeId":1,)"
        R"("BizhongId":1,"BizhongRate":1,"lines":[{"WareId":1,"Qty":3,"Price1":8}]})").toUtf8();
    auto post = [&] {
        QProcess process;
        process.start(QStringLiteral(TRADEBOOK_CLI), {QStringLiteral("--db"), relay.Through(ConnectionString()),
                                                      QStringLiteral("post"), QStringLiteral("-")});
        EXPECT_TRUE(process.waitForStarted(10000));
        process.write(line + '\n');
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    relay.CutAfter(QByteArray("COMMIT", 7), "savekey");
    const QString first = post();
    EXPECT_TRUE(relay.Cut());
    const QString second = post();
    EXPECT_TRUE(first.startsWith(QStringLiteral("buy "))) << first.toStdString();
    EXPECT_EQ(second, first);
    EXPECT_EQ(Count("buy"), 1);
}

} // namespace
