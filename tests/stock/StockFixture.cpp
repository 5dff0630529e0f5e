/*
 * Implements StockTest's helpers, which write stock documents straight into the schema as a header
 * row plus one line row. Buy, Sell, Move and Regulate each call Document for the header and Line
 * for the line. Both take the next id as the table's maximum plus one, so helpers can be mixed in
 * any order. SetUp seeds the warehouses, supplier and client that the documents refer to, so the
 * helpers rely on it having run.
 */
#include "StockFixture.h"

#include "core/TDisplaySettings.h"

void StockTest::SetUp() {
    SchemaTest::SetUp();
    // When the base class has skipped the test, there is no database to insert into.
    if (IsSkipped()) return;
    for (int id : {1, 2})
        Database.Execute("insert into warehouse (Id, Name) values (:Id, :Name)",
                         {DBParam("Id", id), DBParam("Name", QStringLiteral("仓库%1").arg(id))});
    Database.Execute("insert into supplier (Id, Name) values (1, '供应商甲')");
    Database.Execute("insert into client (Id, Name) values (1, '客户甲')");
    // Display settings are reset so one test's changes do not reach the next.
    DisplaySettings = TDisplaySettings{};
}

int StockTest::AddWare(int costMethod, const QString& code) {
    // Ids count from 1 within each fixture. The default code is W plus the id, for example W3;
    // each item gets in price 5 and out price 9.
    const int id = m_nextWare++;
    Database.Execute("insert into ware (Id, Code, Name, Unit, InPrice, OutPrice, CostId) values (:Id, :Code, :Name, "
                     "'个', 5, 9, :CostId)",
                     {DBParam("Id", id), DBParam("Code", code.isEmpty() ? QStringLiteral("W%1").arg(id) : code),
                      DBParam("Name", QStringLiteral("货品%1").arg(id)), DBParam("CostId", costMethod)});
    return id;
}

QVariant StockTest::Scalar(const QString& sql, const TDBParameters& params) {
    QSqlQuery q = Database.OpenQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int StockTest::Document(const QString& header, const QString& columns, const QVariantList& values,
                        const QDate& date) {
    // coalesce makes the first id 1 on an empty table.
    const int id = Scalar(QStringLiteral("select coalesce(max(Id), 0) + 1 from %1").arg(header)).toInt();
    const QStringList names = columns.split(u',');
    QStringList params;
    // Codes D1, D2, … are counted across every document table of the fixture, so no two documents
    // share a code.
    TDBParameters bound{DBParam("Id", id), DBParam("Code", QStringLiteral("D%1").arg(++m_code)),
                        DBParam("BizDate", date)};
    for (int i = 0; i < names.size(); ++i) {
        // Column names double as parameter names. A value missing from the list binds as an
        // invalid QVariant.
        params << u':' + names[i];
        bound << DBParam(names[i], values.value(i));
    }
    Database.Execute(QStringLiteral("insert into %1 (Id, Code, BizDate, Billman, %2) values (:Id, :Code, :BizDate, "
                                    "'sa', %3)")
                         .arg(header, columns, params.join(u',')),
                     bound);
    return id;
}

int StockTest::Line(const QString& table, int mastId, int ware, double qty, double price, const QString& color,
                    const QString& size) {
    // Line ids are numbered per table, so a buydl line and a saledl line can share a dlId.
    const int dlId = Scalar(QStringLiteral("select coalesce(max(dlId), 0) + 1 from %1").arg(table)).toInt();
    Database.Execute(QStringLiteral("insert into %1 (dlId, MastId, WareId, Color, [Size], Qty, Price, Fund) values "
                                    "(:dlId, :MastId, :WareId, :Color, :Size, :Qty, :Price, :Fund)")
                         .arg(table),
                     {DBParam("dlId", dlId), DBParam("MastId", mastId), DBParam("WareId", ware),
                      DBParam("Color", color), DBParam("Size", size), DBParam("Qty", qty), DBParam("Price", price),
                      DBParam("Fund", qty * price)});
    return dlId;
}

int StockTest::Buy(const QDate& date, int house, int ware, double qty, double price, int type, const QString& color,
                   const QString& size) {
    // Both the purchase and sale headers take client 1, with the given type stored in TypeId.
    const int id = Document("buy", "ClientId,HouseId,TypeId", {1, house, type}, date);
    return Line("buydl", id, ware, qty, price, color, size);
}

int StockTest::Sell(const QDate& date, int house, int ware, double qty, double price, int type, const QString& color,
                    const QString& size) {
    const int id = Document("sale", "ClientId,HouseId,TypeId", {1, house, type}, date);
    return Line("saledl", id, ware, qty, price, color, size);
}

int StockTest::Move(const QDate& date, int from, int to, int ware, double qty, double price, const QString& color) {
    // OutId is the warehouse the goods leave and InId the one they enter.
    const int id = Document("move", "OutId,InId", {from, to}, date);
    return Line("movedl", id, ware, qty, price, color, {});
}

int StockTest::Regulate(const QDate& date, int house, int ware, double qty, double price, const QString& color) {
    // A negative qty records a stock count loss.
    const int id = Document("regulate", "HouseId", {house}, date);
    return Line("regulatedl", id, ware, qty, price, color, {});
}
