#pragma once
// A fresh database with the schema and a little master data (two warehouses, a supplier, a
// customer, an employee, a currency, an account, three goods items, three sizes), logged in
// as sa. Operators can be switched as another workstation's user would be.

#include "support/DbTest.h"

#include <QSqlQuery>
#include <QVariant>

class TradeTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Logs in as another operator with the rights listed (",16,55,").
    static void SwitchOperator(const QString& loginId, const QString& rights = QStringLiteral(",16,17,53,55,"));

    static QVariant Scalar(const QString& sql, const TDBParameters& params = {});
    static int Count(const QString& table, const QString& where = QStringLiteral("1=1"));
};

// Writes the master rows every trade test uses into a database with the schema.
void InsertTradeMasterData(TDatabase& db);
