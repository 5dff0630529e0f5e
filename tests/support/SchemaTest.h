#pragma once
// A database test on a freshly created schema (every table and fixed row), run by sa.
// The test program links the data library.

#include "DbTest.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"

class SchemaTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        Operator.Clear();
        Operator.LoginId = QStringLiteral("sa");
    }
    void TearDown() override {
        Operator.Clear();
        DbTest::TearDown();
    }
};
