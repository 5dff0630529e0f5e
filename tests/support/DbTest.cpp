/*
 * Gives each parameterized database test a fresh, empty database. For SQLite this is a file in the
 * test's own temporary folder. For PostgreSQL it is one database per test process: it is created
 * through an admin connection on first use and emptied before each test by dropping and recreating
 * its public schema. PgServer is a lazily built singleton registered as a gtest global
 * environment, so its TearDown drops that database once, after all tests. DbTest::SetUp installs
 * the recording messenger, gets a connection string from FreshDatabase, skips when PostgreSQL is
 * not configured and connects the global Database; TearDown disconnects it and removes the
 * messenger.
 */
#include "DbTest.h"

#include "core/Errors.h"
#include "core/Messages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUuid>

namespace {

// The admin connection and this process's own PostgreSQL database, dropped at exit.
class PgServer : public ::testing::Environment {
public:
    static PgServer& Instance() {
        // The environment is built and registered only on the first call; gtest takes ownership of
        // a registered environment, so it is never deleted here.
        static PgServer* server = [] {
            auto* s = new PgServer;
            ::testing::AddGlobalTestEnvironment(s);
            return s;
        }();
        return *server;
    }

    // Creates the database on first use; returns its connection string, empty when not configured.
    QString DatabaseFor() {
        const QString admin = qEnvironmentVariable("TRADEBOOK_TEST_PG");
        if (admin.isEmpty()) return {};
        // An empty m_name means no database was made yet; TearDown relies on the same test.
        if (m_name.isEmpty()) {
            m_admin = std::make_unique<TDatabase>();
            if (!m_admin->Connect(admin)) throw Exception(QStringLiteral("cannot reach the test PostgreSQL server"));
            // The process id plus eight characters of a random UUID keeps databases of runs side
            // by side apart, e.g. tb_4242_1a2b3c4d.
            m_name = QStringLiteral("tb_%1_%2").arg(QCoreApplication::applicationPid())
                         .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
            m_admin->Execute(QStringLiteral("create database %1").arg(m_name));
            m_connection = admin;
            // Points the admin string at the new database: an existing Initial Catalog value is
            // replaced, and when there was none one is appended.
            m_connection.replace(QRegularExpression(QStringLiteral("Initial Catalog=[^;]*")),
                                 QStringLiteral("Initial Catalog=") + m_name);
            if (!m_connection.contains(QLatin1String("Initial Catalog=")))
                m_connection += QStringLiteral(";Initial Catalog=") + m_name;
        }
        return m_connection;
    }

    // Runs once after all tests. The program's Database is disconnected before the drop, and with
    // (force) ends any session still attached. A failing drop is ignored so it cannot change the
    // run's result.
    void TearDown() override {
        if (m_name.isEmpty()) return;
        ::Database.SetConnected(false);
        try {
            m_admin->Execute(QStringLiteral("drop database if exists %1 with (force)").arg(m_name));
        } catch (const Exception&) {
        }
        m_admin.reset(); // while the application object still exists
    }

private:
    std::unique_ptr<TDatabase> m_admin;
    QString m_name, m_connection;
};

} // namespace

std::string EngineName(const ::testing::TestParamInfo<TEngine>& info) {
    return info.param == TEngine::SQLite ? "SQLite" : "PostgreSQL";
}

QString FreshDatabase(TEngine engine, const QString& sqliteFolder) {
    if (engine == TEngine::SQLite)
        return QStringLiteral("Provider=QSQLITE;Data Source=%1/test.db").arg(sqliteFolder);
    const QString connection = PgServer::Instance().DatabaseFor();
    if (connection.isEmpty()) return {};
    TDatabase db;
    if (!db.Connect(connection)) throw Exception(QStringLiteral("cannot connect to the test database"));
    // Dropping and recreating the public schema empties the one per-process database between
    // tests, whatever the previous test left in it.
    db.Execute(QStringLiteral("drop schema public cascade"));
    db.Execute(QStringLiteral("create schema public"));
    return connection;
}

void DbTest::SetUp() {
    SetMessenger(&messages);
    m_dir = std::make_unique<QTemporaryDir>();
    m_connection = FreshDatabase(Engine(), m_dir->path());
    // GTEST_SKIP only returns from this SetUp, so subclasses must check IsSkipped before going on.
    if (m_connection.isEmpty()) GTEST_SKIP() << "PostgreSQL is not configured (TRADEBOOK_TEST_PG)";
    // On failure, the text of the last recorded message box is printed as the reason.
    ASSERT_TRUE(Database.Connect(m_connection, true)) << messages.Last().toStdString();
}

void DbTest::TearDown() {
    Database.SetConnected(false);
    SetMessenger(nullptr);
}

std::unique_ptr<TDatabase> DbTest::SecondConnection() const {
    auto db = std::make_unique<TDatabase>();
    // Uses the same string, so on PostgreSQL this is another session on the same database and on
    // SQLite another handle on the same file.
    if (!db->Connect(m_connection)) throw Exception(QStringLiteral("second connection failed"));
    return db;
}
