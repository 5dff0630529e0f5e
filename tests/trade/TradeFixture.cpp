/*
 * Gives every trade test a fresh schema, shared master rows and the sa operator, plus two small
 * query helpers. SetUp runs the base set-up, stops if the test is skipped, creates the schema,
 * writes the master rows and only then loads the operator. TearDown clears the operator before the
 * base tear-down.
 */
#include "TradeFixture.h"

#include "core/TOperator.h"
#include "data/DatabaseCreator.h"

void InsertTradeMasterData(TDatabase& db) {
    for (int id : {1, 2})
        db.Execute(QStringLiteral("insert into warehouse (Id, Name) values (:Id, :Name)"),
                   {DBParam("Id", id), DBParam("Name", QStringLiteral("仓库%1").arg(id))});
    db.Execute(QStringLiteral("insert into supplier (Id, Name) values (1, '供应商甲')"));
    db.Execute(QStringLiteral("insert into client (Id, Name) values (1, '客户甲')"));
    db.Execute(QStringLiteral("insert into employee (Id, Name) values (1, '张三')"));
    db.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (1, '人民币', 1)"));
    db.Execute(QStringLiteral("insert into fn_bank (Id, Name, Balance) values (1, '现金', 0)"));
    // Goods ids 1 to 3 get codes W1 to W3, and the sizes with the same ids are named 37 to 39.
    for (int id : {1, 2, 3}) {
        db.Execute(QStringLiteral("insert into ware (Id, Code, Name, Unit, InPrice, OutPrice, CostId) "
                                  "values (:Id, :Code, :Name, '个', 10, 20, 0)"),
                   {DBParam("Id", id), DBParam("Code", QStringLiteral("W%1").arg(id)),
                    DBParam("Name", QStringLiteral("货品%1").arg(id))});
        db.Execute(QStringLiteral("insert into sizes (Id, Name) values (:Id, :Name)"),
                   {DBParam("Id", id), DBParam("Name", QString::number(36 + id))});
    }
}

void TradeTest::SetUp() {
    DbTest::SetUp();
    if (IsSkipped()) return;
    CreateDatabase(Database);
    InsertTradeMasterData(Database);
    Operator.Load(QStringLiteral("sa"));
}

void TradeTest::TearDown() {
    Operator.Clear();
    DbTest::TearDown();
}

void TradeTest::SwitchOperator(const QString& loginId, const QString& rights) {
    // Only LoginId and Rights are set after clearing; the operator is not loaded from the
    // database.
    Operator.Clear();
    Operator.LoginId = loginId;
    Operator.Rights = rights;
}

QVariant TradeTest::Scalar(const QString& sql, const TDBParameters& params) {
    QSqlQuery q = Database.OpenQuery(sql, params);
    // With no row an invalid QVariant comes back, which toInt turns into 0.
    return q.next() ? q.value(0) : QVariant();
}

int TradeTest::Count(const QString& table, const QString& where) {
    // Table and where are spliced in as SQL text, not bound; the default "1=1" counts every row.
    return Scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}
