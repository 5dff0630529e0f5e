#pragma once
// A fresh database with two warehouses, a supplier, a customer and goods items of every cost
// method, run by sa; documents are written as rows, one line each, so a test reads as the
// history it replays.

#include "support/SchemaTest.h"

#include <QDate>
#include <QSqlQuery>

class StockTest : public SchemaTest {
protected:
    void SetUp() override;

public:
    // A goods item with that cost method; returns its id.
    int AddWare(int costMethod, const QString& code = {});
    // Purchase (type 1) or purchase return (type 2) of one line; returns the line's dlId.
    int Buy(const QDate& date, int house, int ware, double qty, double price, int type = 1,
            const QString& color = {}, const QString& size = {});
    // Sale (type 1) or sale return (type 2) of one line; returns the line's dlId.
    int Sell(const QDate& date, int house, int ware, double qty, double price, int type = 1,
             const QString& color = {}, const QString& size = {});
    int Move(const QDate& date, int from, int to, int ware, double qty, double price, const QString& color = {});
    int Regulate(const QDate& date, int house, int ware, double qty, double price, const QString& color = {});

    static QVariant Scalar(const QString& sql, const TDBParameters& params = {});
    static double SaleCost(int dlId) { return Scalar("select Cost from saledl where dlId=:d", {DBParam("d", dlId)}).toDouble(); }

private:
    int Document(const QString& header, const QString& columns, const QVariantList& values, const QDate& date);
    int Line(const QString& table, int mastId, int ware, double qty, double price, const QString& color,
             const QString& size);
    int m_code = 0;
    int m_nextWare = 1;
};
