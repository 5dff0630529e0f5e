#pragma once
// Database tests run once on SQLite and once on PostgreSQL. Each test gets a fresh, empty
// database connected as the program's Database, and a recording messenger.
//
// PostgreSQL comes from TRADEBOOK_TEST_PG, a connection string to a server where the user may
// create databases (the test command starts one); without it the PostgreSQL cases are skipped.

#include "RecordingMessenger.h"
#include "core/TDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class DbTest : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    TEngine Engine() const { return GetParam(); }
    // The connection string of this test's database.
    QString ConnectionString() const { return m_connection; }
    // Another connection to the same database, as a second workstation would have.
    std::unique_ptr<TDatabase> SecondConnection() const;

    RecordingMessenger messages;

private:
    QString m_connection;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The connection string of a fresh, empty database for the engine (PostgreSQL: a database
// made for this test process, emptied). Empty when PostgreSQL is not configured.
QString FreshDatabase(TEngine engine, const QString& sqliteFolder);

std::string EngineName(const ::testing::TestParamInfo<TEngine>& info);

#define INSTANTIATE_DB_TEST(Suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(TEngine::SQLite, TEngine::PostgreSQL), EngineName)
