/*
 * Tests TConfiger, which loads and saves cfg.ini in a given folder, builds the connection string
 * from the chosen provider number (0 server, 1 SQLite file, 2 dynamic-IP server), and keeps server
 * aliases in a separate file. For each test the fixture points the alias store into a temporary
 * folder and installs a RecordingMessenger, and TearDown undoes both, so message boxes can be
 * counted and nothing outside the folder is written. DipService plays the HTTP service that
 * provider 2 asks for the server's address and login.
 */
#include "support/RecordingMessenger.h"
#include "core/ConnectionString.h"
#include "core/TConfiger.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Configer : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any TConfiger is built, so every Save and alias write in the test lands in
        // the temporary folder.
        TConfiger::SetAliasFile(dir.filePath("aliases.ini"));
        SetMessenger(&messages);
    }
    // Both are reset so that no later test writes through this fixture's messenger or alias path
    // once the fixture is gone.
    void TearDown() override {
        SetMessenger(nullptr);
        TConfiger::SetAliasFile({});
    }
    QString Folder() const { return dir.path(); }
    QString IniText() const {
        QFile f(dir.filePath("cfg.ini"));
        // An unwritten cfg.ini reads as empty text, so the checks on its contents still run.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // ASSERT_TRUE inside a void helper returns only from the helper, so if the open fails the test
    // carries on without the file.
    void WriteIni(const QByteArray& text) {
        QFile f(dir.filePath("cfg.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
    RecordingMessenger messages;
};

} // namespace

TEST_F(Configer, MissingFileReadsAsDefaultsAndGivesAServerConnectionWithoutServer) {
    TConfiger cfg(Folder());
    EXPECT_FALSE(cfg.IniExists());
    EXPECT_EQ(cfg.ProviderIdx, 0);
    EXPECT_TRUE(cfg.DefaultCon);
    // The server port defaults to 5432. The connection string that results still carries every
    // server key, with empty values.
    EXPECT_EQ(cfg.MssqlPort, 5432);
    EXPECT_TRUE(cfg.MssqlServer.isEmpty());
    EXPECT_EQ(cfg.GetConnectionString(), "Provider=QPSQL;Data Source=;Port=5432;Initial Catalog=;User ID=;Password=");
    EXPECT_TRUE(cfg.PublishAddress.isEmpty());
}

TEST_F(Configer, GarbageValuesReadAsDefaults) {
    // providerIdx 7 is not one of 0-2, 'perhaps' is not a boolean and 'abc' is not a number, so
    // each falls back to its default.
    WriteIni("[db]\nproviderIdx=7\ndefaultCon=perhaps\nmssqlPort=abc\n");
    TConfiger cfg(Folder());
    EXPECT_EQ(cfg.ProviderIdx, 0);
    EXPECT_TRUE(cfg.DefaultCon);
    EXPECT_EQ(cfg.MssqlPort, 5432);

    // 70000 is above the largest TCP port, 65535, so it is refused like text and the default 5432
    // is kept.
    WriteIni("[db]\nproviderIdx=x\nmssqlPort=70000\n");
    TConfiger other(Folder());
    EXPECT_EQ(other.ProviderIdx, 0);
    EXPECT_EQ(other.MssqlPort, 5432);
}

// Scramble must keep the length, change every UTF-16 unit, undo itself when applied twice, and
// still give valid UTF-8. The emoji is two surrogate QChars, so the scrambled units must remain a
// valid pair or toUtf8 would not be valid UTF-8.
TEST(Scramble, IsItsOwnInverseAndChangesEveryCharacter) {
    for (const QString& text : {QString("secret"), QString("/home/张三/账本.db"), QString("Provider=QPSQL;Password=p"),
                                QString(" \t~\x7f"), QString("😀 emoji")}) {
        const QString scrambled = TConfiger::Scramble(text);
        ASSERT_EQ(scrambled.size(), text.size());
        for (qsizetype i = 0; i < text.size(); ++i) EXPECT_NE(scrambled[i], text[i]) << text.toStdString() << " @" << i;
        EXPECT_EQ(TConfiger::Scramble(scrambled), text);
        EXPECT_TRUE(QString(scrambled).toUtf8().isValidUtf8());
    }
    // A null string scrambles to an empty one.
    EXPECT_TRUE(TConfiger::Scramble(QString()).isEmpty());
}

TEST_F(Configer, NeverWritesSecretsOrTheConnectionStringInClear) {
    struct Case {
        int provider;
        bool defaultCon;
    };
    // Covers each provider number, and the file provider both with and without DefaultCon. The
    // saved text must contain neither the secrets nor the file path nor connection-string keys, so
    // ConnStr is saved scrambled as well.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{1, true}, Case{2, false}}) {
        TConfiger cfg(Folder());
        cfg.ProviderIdx = c.provider;
        cfg.DefaultCon = c.defaultCon;
        cfg.MssqlServer = "db.example";
        cfg.MssqlPw = "PgSecret#1";
        cfg.JetFile = "/data/books/firm.db";
        cfg.JetPw = "JetSecret#2";
        ASSERT_TRUE(cfg.Save());
        const QString text = IniText();
        for (const char* clear : {"PgSecret", "JetSecret", "/data/books", "firm.db", "Provider", "Data Source"})
            EXPECT_FALSE(text.contains(clear)) << "provider " << c.provider << ": " << clear << " in\n"
                                               << text.toStdString();

        // A fresh TConfiger on the same folder unscrambles the values, giving back the same
        // secrets, path and ConnStr.
        const TConfiger back(Folder());
        EXPECT_EQ(back.MssqlPw, "PgSecret#1");
        EXPECT_EQ(back.JetFile, "/data/books/firm.db");
        EXPECT_EQ(back.JetPw, "JetSecret#2");
        EXPECT_EQ(back.ConnStr, cfg.ConnStr);
    }
}

// The joined string keeps the order Provider, Data Source, Port, Initial Catalog, User ID,
// Password.
TEST_F(Configer, SavedServerSettingsGiveTheServerConnection) {
    TConfiger cfg(Folder());
    cfg.MssqlServer = "10.0.0.5";
    cfg.MssqlPort = 5433;
    cfg.MssqlDb = "books";
    cfg.MssqlUser = "clerk";
    cfg.MssqlPw = "pw";
    ASSERT_TRUE(cfg.Save());
    TConfiger back(Folder());
    EXPECT_EQ(back.GetConnectionString(),
              "Provider=QPSQL;Data Source=10.0.0.5;Port=5433;Initial Catalog=books;User ID=clerk;Password=pw");
}

// With DefaultCon set, the file provider ignores JetFile and uses tradebook32.db in the config
// folder. Clearing DefaultCon and saving brings the typed path back.
TEST_F(Configer, DefaultDatabaseIsUsedWhateverFileWasTyped) {
    TConfiger cfg(Folder());
    cfg.ProviderIdx = TConfiger::SqliteFile;
    cfg.DefaultCon = true;
    cfg.JetFile = "/somewhere/else.db";
    ASSERT_TRUE(cfg.Save());
    TConfiger back(Folder());
    EXPECT_EQ(back.GetConnectionString(), "Provider=QSQLITE;Data Source=" + dir.filePath("tradebook32.db"));

    back.DefaultCon = false;
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(TConfiger(Folder()).GetConnectionString(), "Provider=QSQLITE;Data Source=/somewhere/else.db");
}

// Save records an alias for the server name together with its port.
TEST_F(Configer, ServerAliasIsWrittenUnlessSmartConnectionIsTicked) {
    TConfiger cfg(Folder());
    cfg.MssqlServer = "books-server";
    cfg.MssqlPort = 5433;
    ASSERT_TRUE(cfg.Save());
    EXPECT_EQ(TConfiger::ReadAlias("books-server"), "DBMSSOCN,books-server,5433");

    // After a Save with SkipAlias set, the alias written by the earlier Save is gone.
    cfg.SkipAlias = true;
    ASSERT_TRUE(cfg.Save());
    EXPECT_TRUE(TConfiger::ReadAlias("books-server").isEmpty());

    // An empty port gives an alias without the port part.
    TConfiger::WriteAlias("other", "", false);
    EXPECT_EQ(TConfiger::ReadAlias("other"), "DBMSSOCN,other");
}

TEST_F(Configer, AnUnwritableAliasStoreIsIgnored) {
    // A plain file named blocker stands where the alias folder would be, so the alias file cannot
    // be created. Save must still return true and show no message box.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TConfiger::SetAliasFile(dir.filePath("blocker/aliases.ini")); // a file where the folder should be
    TConfiger cfg(Folder());
    cfg.MssqlServer = "books-server";
    EXPECT_TRUE(cfg.Save());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(Configer, SavingKeepsTheLoginAndPublisherKeys) {
    // The [publish] b key and the last login id are not fields that Save writes itself, yet both
    // must survive a Save.
    WriteIni("[publish]\nb=-OEM\n");
    ASSERT_TRUE(TConfiger::WriteLastLoginId("张三", Folder()));
    TConfiger cfg(Folder());
    ASSERT_TRUE(cfg.Save());
    EXPECT_EQ(TConfiger::ReadLastLoginId(Folder()), "张三");
    EXPECT_EQ(TConfiger(Folder()).PublishBuild, "-OEM");
}

TEST_F(Configer, PublisherAddressIsStoredScrambled) {
    // The [publish] a key is stored scrambled and unscrambled on load into PublishAddress.
    WriteIni("[publish]\na=" + TConfiger::Scramble("https://example.com/books").toUtf8() + "\n");
    EXPECT_EQ(TConfiger(Folder()).PublishAddress, "https://example.com/books");
}

// The dynamic-IP service: a one-shot HTTP server on 127.0.0.1 answering every request with a
// fixed status and body, and remembering the request line.
class DipService {
public:
    DipService(QByteArray status, QByteArray body) : m_status(std::move(status)), m_body(std::move(body)) {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                // The request can arrive over several reads, so nothing is answered until the
                // blank line that ends the headers has come in.
                if (!m_request.contains("\r\n\r\n")) return;
                // Content-Length and Connection: close tell the client where the body ends.
                socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                              QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                socket->disconnectFromHost();
            });
        });
    }
    QString Url() const { return QString("http://127.0.0.1:%1/dip").arg(m_server.serverPort()); }
    // Keeps only the first request line, for example 'GET /dip?user=... HTTP/1.1'.
    QByteArray RequestLine() const { return m_request.left(m_request.indexOf("\r\n")); }

private:
    QTcpServer m_server;
    QByteArray m_status, m_body, m_request;
};

TEST_F(Configer, DynamicIpAnswerOfFiveLinesGivesTheServerConnection) {
    // Both LF and CRLF endings must split into the five lines host, port, user, password and
    // database.
    for (const QByteArray& body : {QByteArray("pg.example\n5433\nclerk\np;w\nbooks"),
                                  QByteArray("pg.example\r\n5433\r\nclerk\r\np;w\r\nbooks\r\n")}) {
        DipService service("200 OK", body);
        TConfiger cfg(Folder());
        cfg.ProviderIdx = TConfiger::DipServer;
        cfg.DipUrl = service.Url();
        // A user name with non-ASCII characters, a space and '&' checks that the query value is
        // percent-encoded from UTF-8.
        cfg.DipUser = "王 五&x";
        // The ';' of the password is quoted, so the whole password reaches the server.
        const QString connection = cfg.GetConnectionString();
        EXPECT_EQ(connection,
                  "Provider=QPSQL;Data Source=pg.example;Port=5433;Initial Catalog=books;User ID=clerk;Password=\"p;w\"");
        EXPECT_EQ(ConnectionStringValue(connection, "Password"), "p;w");
        EXPECT_EQ(service.RequestLine(), "GET /dip?user=%E7%8E%8B%20%E4%BA%94%26x HTTP/1.1");
        // A good answer also writes an alias for the returned host and port.
        EXPECT_EQ(TConfiger::ReadAlias("pg.example"), "DBMSSOCN,pg.example,5433");
        EXPECT_TRUE(messages.boxes.isEmpty());
    }
}

TEST_F(Configer, DynamicIpAnswerOfAnyOtherLengthGivesNoConnection) {
    // Four lines, six lines and an empty body all give an empty connection string, with no message
    // box and no alias for the host.
    for (const QByteArray& body : {QByteArray("h\n5433\nu\np"), QByteArray("h\n5433\nu\np\ndb\nextra"), QByteArray()}) {
        DipService service("200 OK", body);
        TConfiger cfg(Folder());
        cfg.ProviderIdx = TConfiger::DipServer;
        cfg.DipUrl = service.Url();
        EXPECT_TRUE(cfg.GetConnectionString().isEmpty()) << body.toStdString();
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_TRUE(TConfiger::ReadAlias("h").isEmpty());
}

TEST_F(Configer, DynamicIpServiceDownOrFailingShowsTheNetworkMessage) {
    // The probe listens and is then destroyed, leaving a port that was free a moment ago, so
    // connecting to it is refused.
    quint16 closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    DipService failing("500 Internal Server Error", "h\n1\nu\np\ndb");
    // A refused connection, an HTTP 500 answer and an empty URL must each show exactly one box
    // containing the network message.
    for (const QString& url : {QString("http://127.0.0.1:%1/dip").arg(closedPort), failing.Url(), QString()}) {
        messages.boxes.clear();
        TConfiger cfg(Folder());
        cfg.ProviderIdx = TConfiger::DipServer;
        cfg.DipUrl = url;
        EXPECT_TRUE(cfg.GetConnectionString().isEmpty()) << url.toStdString();
        ASSERT_EQ(messages.boxes.size(), 1) << url.toStdString();
        EXPECT_TRUE(messages.Last().contains("无法获得DIP连接信息,请检查网络是否畅通.")) << url.toStdString();
    }
}

// Moving to the server by hand: the shipped cfg.ini says which number is which, and changing
// only the number connects with that provider's own settings rather than the saved string.
TEST_F(Configer, ChangingOnlyTheProviderNumberUsesThatProvidersSettings) {
    // TRADEBOOK_SOURCE_DIR is joined to the path as a string literal, so the test reads the
    // cfg.ini kept with the sources.
    QFile shipped(QStringLiteral(TRADEBOOK_SOURCE_DIR "/src/app/cfg.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(shipped.readAll());
    for (const char* line : {"0 = PostgreSQL server", "1 = SQLite database file", "2 = PostgreSQL server whose address"})
        EXPECT_TRUE(text.contains(line)) << line;

    // The saved ConnStr names a SQLite file while providerIdx 0 names the server. The connection
    // must come from the server fields, with port 5432 because none is written.
    WriteIni(("[db]\nproviderIdx=0\ndefaultCon=1\nmssqlServer=db.local\nmssqlDb=books\nmssqlUser=clerk\nConnStr=" +
              TConfiger::Scramble("Provider=QSQLITE;Data Source=/old/tradebook32.db") + "\n")
                 .toUtf8());
    TConfiger cfg(Folder());
    const QString connection = cfg.GetConnectionString();
    EXPECT_EQ(ConnectionStringValue(connection, "Provider"), "QPSQL");
    EXPECT_EQ(ConnectionStringValue(connection, "Data Source"), "db.local");
    EXPECT_EQ(ConnectionStringValue(connection, "Initial Catalog"), "books");
    EXPECT_EQ(ConnectionStringValue(connection, "Port"), "5432");
}
