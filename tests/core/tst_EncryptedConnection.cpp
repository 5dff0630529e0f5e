// A shop reaches the head office's server across the internet: the connection string's TLS keys
// must encrypt the connection and refuse a server whose certificate does not match. The test
// makes its own certificate authority and server certificate (for "localhost") with openssl and
// starts a throwaway server that offers TLS with it; the usual test server offers none.

#include "core/Errors.h"
#include "core/TDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool RunTool(const QString& program, const QStringList& args, const QString& folder, QString* output = nullptr) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(120000)) return false;
    const QString text = QString::fromUtf8(process.readAll());
    if (output) *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString() << ": " << text.toStdString();
        return false;
    }
    return true;
}

class EncryptedConnection : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty() ||
            qEnvironmentVariable("TRADEBOOK_TEST_PG").isEmpty())
            return;
        dir = new QTemporaryDir;
        // The server runs as its own user, which must reach the folder.
        QFile::setPermissions(dir->path(), QFile::permissions(dir->path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
        const QString f = dir->path();
        const QString openssl = QStringLiteral("openssl");
        auto authority = [&](const QString& name) {
            return RunTool(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
                                 "-keyout", name + ".key", "-out", name + ".crt"},
                       f);
        };
        if (!authority("root") || !authority("otherroot")) return;
        QFile ext(f + "/server.ext");
        if (!ext.open(QIODevice::WriteOnly)) return;
        ext.write("subjectAltName=DNS:localhost\n");
        ext.close();
        if (!RunTool(openssl, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "server.key", "-out",
                           "server.csr"},
                 f) ||
            !RunTool(openssl, {"x509", "-req", "-in", "server.csr", "-CA", "root.crt", "-CAkey", "root.key", "-CAcreateserial",
                           "-days", "2", "-extfile", "server.ext", "-out", "server.crt"},
                 f))
            return;
        QString admin;
        if (!RunTool(QStringLiteral(PG_TEST_SERVER), {"start", f + "/pg", "--tls", f + "/server.crt", f + "/server.key"}, f,
                 &admin))
            return;
        server = admin.trimmed().split(u'\n').last();
    }
    static void TearDownTestSuite() {
        if (!server.isEmpty()) RunTool(QStringLiteral(PG_TEST_SERVER), {"stop", dir->path() + "/pg"}, dir->path());
        delete dir;
        dir = nullptr;
        server.clear();
    }
    void SetUp() override {
        if (server.isEmpty()) GTEST_SKIP() << "needs openssl and TRADEBOOK_TEST_PG";
    }

    // The TLS server's connection string with the host and TLS keys given.
    static QString Tls(const QString& host, const QString& keys) {
        QString s = server;
        s.replace(QStringLiteral("Data Source=127.0.0.1"), QStringLiteral("Data Source=") + host);
        return s + u';' + keys;
    }
    static QString Root(const QString& name = QStringLiteral("root")) { return dir->path() + u'/' + name + ".crt"; }

    // Connects; "" when connected (and then whether the session is encrypted), else the failure.
    static QString Open(const QString& connection, bool* encrypted = nullptr) {
        TDatabase db;
        const QString failure = db.Open(connection);
        if (failure.isEmpty() && encrypted) {
            QSqlQuery q = db.OpenQuery(QStringLiteral("select ssl from pg_stat_ssl where pid=pg_backend_pid()"));
            *encrypted = q.next() && q.value(0).toBool();
        }
        return failure;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString server;
};

TEST_F(EncryptedConnection, RequireEncryptsAndVerifyFullChecksTheServersName) {
    bool encrypted = false;
    EXPECT_EQ(Open(Tls("127.0.0.1", "SSL Mode=require"), &encrypted), "");
    EXPECT_TRUE(encrypted);

    encrypted = false;
    EXPECT_EQ(Open(Tls("localhost", "SSL Mode=verify-full;Root Certificate=" + Root()), &encrypted), "");
    EXPECT_TRUE(encrypted);

    // A certificate made out to another name than the one connected to: refused, said in Chinese.
    const QString wrongHost = Open(Tls("127.0.0.1", "SSL Mode=verify-full;Root Certificate=" + Root()));
    EXPECT_TRUE(wrongHost.startsWith(QStringLiteral("服务器的证书与服务器地址不符"))) << wrongHost.toStdString();

    // A certificate that the given root did not sign: refused as well.
    const QString otherRoot = Open(Tls("localhost", "SSL Mode=verify-ca;Root Certificate=" + Root("otherroot")));
    EXPECT_TRUE(otherRoot.startsWith(QStringLiteral("服务器的证书不是由指定的根证书签发的"))) << otherRoot.toStdString();
}

TEST_F(EncryptedConnection, RequireRefusesAServerWithoutTls) {
    const QString failure = Open(qEnvironmentVariable("TRADEBOOK_TEST_PG") + ";SSL Mode=require");
    EXPECT_TRUE(failure.startsWith(QStringLiteral("服务器不支持加密连接"))) << failure.toStdString();
    bool encrypted = true;
    EXPECT_EQ(Open(qEnvironmentVariable("TRADEBOOK_TEST_PG") + ";SSL Mode=disable", &encrypted), "");
    EXPECT_FALSE(encrypted);
}

TEST_F(EncryptedConnection, AnUnknownModeIsRefusedBeforeConnecting) {
    const QString failure = Open(Tls("127.0.0.1", "SSL Mode=always"));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("加密方式无效 (SSL Mode): \"always\""))) << failure.toStdString();
}

} // namespace
