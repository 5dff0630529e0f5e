/*
 * Checks that a newly created database matches the schema description, and checks the rules it
 * enforces. It covers described tables and columns with each engine's type text, columns other
 * code relies on, lower-case PostgreSQL names, seeded rows and version, refusal to create twice,
 * foreign keys, unique document codes, indexes and the default cost method. The TEST_P fixtures
 * are instantiated through INSTANTIATE_DB_TEST, and Engine() tells which engine a run uses.
 * SchemaTest builds the schema in SetUp and reads it back through each engine's own catalog.
 * EmptyDatabaseTest skips that step so a foreign table can be planted first.
 */
#include "core/Errors.h"
#include "core/TRecordSet.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"
#include "support/DbTest.h"

#include <QSqlQuery>

class SchemaTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The early return leaves a skipped engine without a created database, so CreateDatabase
        // runs only where the tests will run.
        if (IsSkipped()) return;
        CreateDatabase(Database);
    }
    // Yields the first column of the first row, or a null QVariant when the query returns no row.
    // An aggregate such as max(Id) on an empty table still returns one row whose value is null,
    // which the master-data check below relies on.
    QVariant Scalar(const QString& sql, const TDBParameters& params = {}) {
        QSqlQuery q = Database.OpenQuery(sql, params);
        return q.next() ? q.value(0) : QVariant();
    }
    // Column name (lower case) -> the engine's type text.
    QMap<QString, QString> ColumnsOf(const QString& table) {
        QMap<QString, QString> out;
        // In SQLite's table_info result, column 1 holds the name and column 2 the declared type.
        // Both are lower-cased so the map compares against ExpectedType, e.g. "varchar(20)".
        if (Engine() == TEngine::SQLite) {
            QSqlQuery q = Database.OpenQuery(QStringLiteral("pragma table_info(%1)").arg(SqlName(table)));
            while (q.next()) out[q.value(1).toString().toLower()] = q.value(2).toString().toLower();
        } else {
            // PostgreSQL folds unquoted names to lower case, hence table.toLower(). Its data_type
            // reports "character varying" without the width, which is why ExpectedType drops the
            // width on that engine.
            QSqlQuery q = Database.OpenQuery(
                "select column_name, data_type from information_schema.columns where table_name=:T",
                {DBParam("T", table.toLower())});
            while (q.next()) out[q.value(0).toString()] = q.value(1).toString();
        }
        return out;
    }
    // The engine's type text expected for a column kind.
    QString ExpectedType(const TColumnDef& c) {
        // Boolean and Identity columns are stored as plain integers on both engines. Text keeps
        // its width only in SQLite's declared type, e.g. width 20 gives "varchar(20)".
        const bool pg = Engine() == TEngine::PostgreSQL;
        switch (c.kind) {
        case TColumnKind::Integer:
        case TColumnKind::Boolean:
        case TColumnKind::Identity:
            return "integer";
        case TColumnKind::Text:
            return pg ? QString("character varying") : QString("varchar(%1)").arg(c.width);
        case TColumnKind::Memo:
            return "text";
        case TColumnKind::Float:
            return "double precision";
        case TColumnKind::Date:
            return "date";
        case TColumnKind::DateTime:
            return pg ? "timestamp without time zone" : "datetime";
        case TColumnKind::Binary:
            return pg ? "bytea" : "blob";
        }
        // A kind outside the switch yields an empty string, which no catalog type equals, so the
        // comparison fails instead of passing silently.
        return {};
    }
    void Insert(const QString& sql) { Database.Execute(sql); }
};
INSTANTIATE_DB_TEST(SchemaTest);

TEST_P(SchemaTest, HoldsEveryDescribedTableAndColumnWithItsKind) {
    for (const TTableDef& table : SchemaTables()) {
        const QMap<QString, QString> columns = ColumnsOf(table.name);
        // ASSERT stops this test at a missing table, since the column checks below would only
        // repeat the same failure.
        ASSERT_FALSE(columns.isEmpty()) << "missing table " << table.name.toStdString();
        // Equal counts also catch a column present in the database but absent from the
        // description.
        EXPECT_EQ(columns.size(), table.columns.size()) << table.name.toStdString();
        for (const TColumnDef& c : table.columns) {
            const QString name = c.name.toLower();
            ASSERT_TRUE(columns.contains(name)) << table.name.toStdString() << "." << c.name.toStdString();
            EXPECT_EQ(columns[name], ExpectedType(c)) << table.name.toStdString() << "." << c.name.toStdString();
        }
    }
}

TEST_P(SchemaTest, DescriptionCoversTheColumnsOtherPartsRelyOn) {
    // A sample written from the table definitions, so that a column dropped from the
    // description is noticed.
    const QList<QPair<QString, QStringList>> expected{
        {"ware", {"ClassId", "PartNo", "Barcode", "LookId", "Unit", "MinQty", "MaxQty", "CostId"}},
        {"client", {"LawMan", "BankId", "Linkman", "Zip", "Url", "Email", "DistrictId"}},
        {"buy", {"ClientId", "HouseId", "TypeId", "TaxRate", "BuymanId", "ShldFund", "RecpFund", "RecpBankId",
                 "BizhongId", "BizhongRate", "ShldFund1", "RecpFund1", "Checkman", "CheckTime", "Billman",
                 "BillTime", "Note"}},
        {"sale", {"SalemanId", "RecpBankId", "ShldFund1"}},
        {"saledl", {"dlId", "MastId", "WareId", "Color", "Size", "Qty", "Price", "Fund", "Price1", "dlNote", "Cost"}},
        {"regulatedl", {"BookQty", "ReguQty", "Qty"}},
        {"regulatedlsizes", {"BilldlId", "SizeId", "BookQty", "ReguQty", "Qty"}},
        {"receipt", {"Prefund1", "OtherFund1", "RecFund1", "DisFund1", "Sign", "BankId", "HandmanId"}},
        {"paymentdl", {"BuyId", "BuyCode", "dlPayFund", "dlDisFund"}},
        {"fn_bnktransfer", {"InId", "OutId", "OutFund", "InFund", "Exchange"}},
        {"fn_outlay", {"ItemId", "BankId", "Fund", "Fund1", "ClientId"}},
        {"salemancut", {"Notex", "Fundt", "Qtyt", "Billt", "FormulaId", "Cutfund"}},
        {"keyvalue", {"KeyId", "Vint", "Vstr", "Vfloat", "Vbool", "Value"}},
        {"operator", {"LoginId", "Password", "Rights", "Menus"}},
        {"link", {"GroupId", "Title", "lpFile", "lpParameters", "Note"}},
        {"carrystock", {"Id", "MastId", "HouseId", "WareId", "Qty", "Price"}},
        {"Company", {"CompanyName", "Profile", "UseCount", "Updated"}},
        {"report", {"GrpId", "Title", "Fr3File"}},
        {"syscols", {"F02", "F06"}},
        {"backup", {"TypeId", "BackDir"}},
    };
    // Names are compared lower-cased because ColumnsOf stores lower-cased keys. Mixed-case names
    // such as "Company" still resolve: SQLite matches table names without regard to case, and the
    // PostgreSQL branch lowers the name.
    for (const auto& [table, columns] : expected) {
        const QMap<QString, QString> present = ColumnsOf(table);
        for (const QString& c : columns)
            EXPECT_TRUE(present.contains(c.toLower())) << table.toStdString() << "." << c.toStdString();
    }
}

TEST_P(SchemaTest, PostgreSqlNamesAreLowerCase) {
    // Runs only on PostgreSQL. An upper-case name there would have to be quoted in every
    // statement, because unquoted identifiers are folded to lower case.
    if (Engine() != TEngine::PostgreSQL) GTEST_SKIP();
    EXPECT_EQ(Scalar("select count(*) from information_schema.columns where table_schema='public' "
                     "and column_name<>lower(column_name)").toInt(), 0);
    EXPECT_EQ(Scalar("select count(*) from information_schema.tables where table_schema='public' "
                     "and table_name<>lower(table_name)").toInt(), 0);
}

TEST_P(SchemaTest, ComesWithTheFixedRowsAndItsVersion) {
    EXPECT_EQ(SchemaVersion(Database), CurrentSchemaVersion);
    // Both type tables hold exactly two rows: Id 1 with Sign 1 and Id 2 with Sign -1.
    for (const QString& types : {QString("buytype"), QString("saletype")}) {
        EXPECT_EQ(Scalar("select Sign from " + types + " where Id=1").toInt(), 1);
        EXPECT_EQ(Scalar("select Sign from " + types + " where Id=2").toInt(), -1);
        EXPECT_EQ(Scalar("select count(*) from " + types).toInt(), 2);
    }
    EXPECT_EQ(Scalar("select Name from costing where Id=0").toString(), "加权平均法");
    EXPECT_EQ(Scalar("select Name from costing where Id=3").toString(), "后进先出法");
    // The seeded sa password is stored as an argon2id hash string, not as readable text.
    EXPECT_TRUE(Scalar("select [Password] from operator where LoginId='sa'").toString().startsWith("$argon2id$"));
    EXPECT_EQ(Scalar("select count(*) from Company").toInt(), 1);
    EXPECT_EQ(Scalar("select count(*) from [backup]").toInt(), 1);
    EXPECT_EQ(Scalar("select [Value] from keyvalue where KeyId=7").toInt(), 2);
    // The pick lists are addressed by position; the units come first.
    SharedSet.Open("select * from options order by [Key]");
    // The options table is seeded with six pick lists.
    EXPECT_EQ(SharedSet.RecordCount(), 6);
    EXPECT_TRUE(SharedSet.FieldByName("List")->AsString().contains("个"));
    // Master data starts empty, so the first max-plus-one key is 1.
    for (const char* t : {"ware", "client", "supplier", "employee", "warehouse", "bizhong", "fn_bank", "sizes"})
        EXPECT_TRUE(Scalar(QString("select max(Id) from ") + t).isNull()) << t;
}

// A second CreateDatabase on a built database must throw Exception, with a message containing the
// shown text.
TEST_P(SchemaTest, RefusesADatabaseThatAlreadyHoldsTables) {
    try {
        CreateDatabase(Database);
        FAIL() << "created twice";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("已经有")) << e.Message().toStdString();
    }
    // Still two rows afterwards, so the refused creation did not re-seed or duplicate the fixed
    // rows.
    EXPECT_EQ(Scalar("select count(*) from buytype").toInt(), 2);
}

// No SetUp override, so the database starts without the schema.
class EmptyDatabaseTest : public DbTest {};
INSTANTIATE_DB_TEST(EmptyDatabaseTest);

TEST_P(EmptyDatabaseTest, CreationChangesNothingWhenAForeignTableExists) {
    Database.Execute("create table mine (x integer)");
    EXPECT_THROW(CreateDatabase(Database), Exception);
    // Only the planted table remains, so creation built nothing before refusing.
    EXPECT_EQ(Database.Connection().tables(QSql::Tables).size(), 1);
    // A database without the schema reports version 0.
    EXPECT_EQ(SchemaVersion(Database), 0);
}

// ClassId accepts null, so goods need no category row.
TEST_P(SchemaTest, GoodsWithoutCategoryKeepNullClassId) {
    Insert("insert into ware (Id, Code, Name, CostId) values (1, 'A1', '无类别', 0)");
    EXPECT_TRUE(Scalar("select ClassId from ware where Id=1").isNull());
    EXPECT_EQ(Scalar("select count(*) from ware where ClassId is null").toInt(), 1);
}

TEST_P(SchemaTest, DeletingAMasterRecordADocumentUsesFailsAndKeepsIt) {
    Insert("insert into warehouse (Id, Name) values (1, '总仓')");
    Insert("insert into ware (Id, Code, Name, CostId) values (1, 'A1', '用过的', 0)");
    Insert("insert into client (Id, Name) values (1, '客户')");
    Insert("insert into supplier (Id, Name) values (1, '供应商')");
    Insert("insert into employee (Id, Name) values (1, '员工')");
    Insert("insert into employee (Id, Name) values (2, '经手人')");
    Insert("insert into warehouse (Id, Name) values (2, '门店')");
    Insert("insert into buy (Id, Code, ClientId, HouseId, TypeId, BuymanId) values (1, 'CG13090001', 1, 1, 1, 1)");
    Insert("insert into buydl (dlId, MastId, WareId, Qty) values (1, 1, 1, 5)");
    Insert("insert into sale (Id, Code, ClientId, HouseId, TypeId) values (1, 'XS13090001', 1, 1, 1)");
    // Warehouse 2 and employee 2 are referenced only by this move, which covers the move table's
    // foreign keys separately.
    Insert("insert into move (Id, Code, InId, OutId, HandmanId) values (1, 'DB13090001', 2, 1, 2)");

    const QList<QPair<QString, int>> used{{"warehouse", 1}, {"warehouse", 2}, {"ware", 1}, {"client", 1},
                                           {"supplier", 1}, {"employee", 1}, {"employee", 2}};
    for (const auto& [table, id] : used) {
        try {
            // ADD_FAILURE records the failure without leaving the loop, so every listed row is
            // still checked. The refusal must arrive as an EDatabaseError that IsIntegrityError
            // accepts.
            Database.Execute(QString("delete from %1 where Id=%2").arg(table).arg(id));
            ADD_FAILURE() << table.toStdString() << " " << id << " deleted";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(IsIntegrityError(e.Message())) << e.Message().toStdString();
        }
        // The row must survive whether or not the delete raised.
        EXPECT_EQ(Scalar(QString("select count(*) from %1 where Id=%2").arg(table).arg(id)).toInt(), 1);
    }
    // An unused record goes.
    Insert("insert into ware (Id, Code, Name, CostId) values (2, 'A2', '没用过', 0)");
    // Execute returns the number of affected rows, here exactly 1.
    EXPECT_EQ(Database.Execute("delete from ware where Id=2"), 1);
}

TEST_P(SchemaTest, DocumentCodesAreUniquePerTable) {
    Insert("insert into supplier (Id, Name) values (1, '供应商')");
    // The single supplier row satisfies buy's ClientId here; no client row exists in this test.
    Insert("insert into buy (Id, Code, ClientId) values (1, 'CG13090001', 1)");
    EXPECT_THROW(Insert("insert into buy (Id, Code, ClientId) values (2, 'CG13090001', 1)"), EDatabaseError);
    Insert("insert into regulate (Id, Code) values (1, 'CG13090001')"); // another table may repeat it
}

// CarryStock has no unique key on HouseId and WareId, so one item can hold several cost layers.
// Here they are quantities 10, 20, 30 at prices 2.5, 5 and 7.5. Id is omitted, so the database
// assigns it.
TEST_P(SchemaTest, CarryStockHoldsSeveralLayersOfOneItem) {
    Insert("insert into warehouse (Id, Name) values (1, '总仓')");
    Insert("insert into ware (Id, Code, Name, CostId) values (1, 'A1', '先进先出', 2)");
    Insert("insert into carry (Id, EndDate) values (1, '2013-09-30')");
    for (int i = 1; i <= 3; ++i)
        Database.Execute("insert into carrystock (MastId, HouseId, WareId, Qty, Price) values (1, 1, 1, :Q, :P)",
                         {DBParam("Q", i * 10.0), DBParam("P", 2.5 * i)});
    EXPECT_EQ(Scalar("select count(*) from carrystock where HouseId=1 and WareId=1").toInt(), 3);
}

TEST_P(SchemaTest, SettingValuesReadBackAsTheyWereWritten) {
    // One Value column takes an integer, booleans and text, and each is read back through the
    // matching QVariant conversion.
    const QList<QPair<int, QVariant>> cases{{100, 5}, {101, true}, {102, false}, {103, QString("Code ASC")}};
    for (const auto& [key, value] : cases)
        Database.Execute("insert into keyvalue (KeyId, [Value]) values (:KeyId, :Value)",
                         {DBParam("KeyId", key), DBParam("Value", value)});
    EXPECT_EQ(Scalar("select [Value] from [keyvalue] where [KeyId]=100").toInt(), 5);
    EXPECT_TRUE(Scalar("select [Value] from [keyvalue] where [KeyId]=101").toBool());
    EXPECT_FALSE(Scalar("select [Value] from [keyvalue] where [KeyId]=102").toBool());
    EXPECT_EQ(Scalar("select [Value] from [keyvalue] where [KeyId]=103").toString(), "Code ASC");
}

// Id is left out of the insert, so the database numbers the two rows 1 and 2.
TEST_P(SchemaTest, LinkKeysAreAssignedByTheDatabase) {
    const QString insert = "insert into link(GroupId,Title,lpFile,lpParameters,[Note])"
                           "values(:GroupId,:Title,:lpFile,:lpParameters,:Note)";
    for (const QString& title : {QString("百度"), QString("计算器")})
        Database.Execute(insert, {DBParam("GroupId", 0), DBParam("Title", title), DBParam("lpFile", "IEXPLORE.EXE"),
                                  DBParam("lpParameters", "http://www.baidu.com"), DBParam("Note", "")});
    EXPECT_EQ(Scalar("select max(Id) from link").toInt(), 2);
    EXPECT_EQ(Scalar("select min(Id) from link").toInt(), 1);
}

TEST_P(SchemaTest, LookupColumnsAreIndexed) {
    // table.column (lower case) of the first column of every index, the keys included.
    QSet<QString> indexed;
    if (Engine() == TEngine::SQLite) {
        for (const TTableDef& t : SchemaTables()) {
            // index_list returns index names in column 1. All names are gathered before index_info
            // is queried for each.
            QSqlQuery list = Database.OpenQuery(QString("pragma index_list(%1)").arg(SqlName(t.name)));
            QStringList names;
            while (list.next()) names << list.value(1).toString();
            for (const QString& n : names) {
                QSqlQuery info = Database.OpenQuery(QString("pragma index_info('%1')").arg(n));
                // Only the first column of each SQLite index is counted, as index_info's first row
                // gives it.
                if (info.next()) indexed << t.name.toLower() + "." + info.value(2).toString().toLower();
            }
            // A SQLite INTEGER PRIMARY KEY is the rowid alias and has no entry in index_list, so
            // the key column is added by hand.
            if (!t.KeyColumn().isEmpty()) indexed << t.name.toLower() + "." + t.KeyColumn().toLower(); // rowid keys
        }
    } else {
        // On PostgreSQL every column in an index's indkey is counted, not only the first.
        QSqlQuery q = Database.OpenQuery("select t.relname, a.attname from pg_index i join pg_class t on "
                                         "t.oid=i.indrelid join pg_attribute a on a.attrelid=t.oid and "
                                         "a.attnum = any(i.indkey) join pg_namespace n on n.oid=t.relnamespace "
                                         "where n.nspname='public'");
        while (q.next()) indexed << q.value(0).toString() + "." + q.value(1).toString();
    }
    // A column must be indexed if its name is in this list or if it references another table.
    const QStringList lookups{"Id", "dlId", "MastId", "WareId", "HouseId", "BizDate", "ClientId"};
    for (const TTableDef& t : SchemaTables())
        for (const TColumnDef& c : t.columns)
            if (lookups.contains(c.name) || !c.references.isEmpty()) {
                EXPECT_TRUE(indexed.contains(t.name.toLower() + "." + c.name.toLower()))
                    << t.name.toStdString() << "." << c.name.toStdString();
            }
}

// Every goods item has a cost method: new databases refuse none and take weighted average when
// none is given; an older database's goods without one get weighted average when it is opened.
TEST_P(SchemaTest, GoodsAlwaysHaveACostMethod) {
    // With CostId omitted, the new-database definition supplies 0.
    Database.Execute(QStringLiteral("insert into ware (Id, Code, Name) values (1, 'A', 'a')"));
    EXPECT_EQ(Scalar("select CostId from ware where Id=1"), QVariant(0));
    // An explicit null CostId is refused.
    EXPECT_THROW(Database.Execute(QStringLiteral("insert into ware (Id, Code, Name, CostId) values (2, 'B', 'b', null)")),
                 Exception);

    // The table as older versions made it: CostId may be null.
    TTableDef older = *FindSchemaTable(QStringLiteral("ware"));
    // Clearing notNullDefault on every column rebuilds the table without the not-null rule and the
    // default.
    for (TColumnDef& c : older.columns) c.notNullDefault.clear();
    // PostgreSQL needs cascade because other tables' foreign keys depend on ware. SQLite drops it
    // without cascade.
    Database.Execute(Engine() == TEngine::PostgreSQL ? QStringLiteral("drop table ware cascade")
                                                     : QStringLiteral("drop table ware"));
    for (const QString& statement : CreateTableStatements(older, Engine())) Database.Execute(statement);
    Database.Execute(QStringLiteral("insert into ware (Id, Code, Name, CostId) values (3, 'C', 'c', null)"));
    Database.Execute(QStringLiteral("insert into ware (Id, Code, Name, CostId) values (4, 'D', 'd', 2)"));
    // Repair replaces the null CostId of row 3 with 0 and leaves row 4's 2 unchanged.
    RepairOpenedDatabase(Database);
    EXPECT_EQ(Scalar("select CostId from ware where Id=3"), QVariant(0));
    EXPECT_EQ(Scalar("select CostId from ware where Id=4"), QVariant(2));
}
