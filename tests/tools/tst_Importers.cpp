// The list importers: mapping, value conversion, the checks before anything is written, and
// the save of all rows or none.

#include "core/TField.h"
#include "core/TTableExport.h"
#include "data/DatabaseCreator.h"
#include "data/TWareSet.h"
#include "support/DbTest.h"
#include "tools/ExampleWorkbook.h"
#include "tools/TImporter.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Returns the first column of the first row, or a null QVariant when the query yields no row.
QVariant Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0) : QVariant();
}

// A sheet from rows of texts and numbers; the first row holds the titles.
TSheet Sheet(const QList<QList<QVariant>>& rows) {
    TSheet sheet;
    sheet.Name = "Sheet1";
    sheet.Rows = rows;
    return sheet;
}

// Formats each problem as "row:text". Row counts the data rows from 1 after the title row, so the
// second data row is reported as "2".
QStringList Texts(const QList<TImportProblem>& problems) {
    QStringList out;
    for (const TImportProblem& p : problems)
        out << QStringLiteral("%1:%2").arg(p.Row).arg(p.Text);
    return out;
}

void Prepare(TImporter& importer, const TSheet& sheet) {
    importer.Prepare(sheet, importer.AutoMapping(sheet.Titles()));
}

} // namespace

class ImporterTest : public DbTest {
protected:
    // One category and one district, each with Id 1 and code "01", for imports to resolve by code
    // or by name.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        Database.Execute("insert into wareclass(Id,Code,Name,SlfId,PrtId) values(1,'01','五金',1,0)");
        Database.Execute("insert into districts(Id,Code,Name,SlfId,PrtId) values(1,'01','华东',1,0)");
    }
};
INSTANTIATE_DB_TEST(ImporterTest);

TEST_P(ImporterTest, TitlesEqualToTheLabelsMapThemselvesAndBlankRowsAreSkipped) {
    auto importer = TImporter::ForWares();
    const TSheet sheet = Sheet({{"品名", "货号", "类别", "成本核算法", "库存上限", "无关"},
                                {"扳手", "A1", "五金", "先进先出法", 20.0, "x"},
                                {"  ", QVariant(), "", QVariant(), QVariant(), " "},
                                {"钳子", "A2", "01", 3.0, QVariant(), QVariant()}});
    // Holds one entry per importer field: the index of the sheet column whose title equals that
    // field's label, or -1 when no title matches.
    const QList<int> mapping = importer->AutoMapping(sheet.Titles());
    const QStringList labels = [&] {
        QStringList l;
        for (const TImportField& f : importer->Fields())
            l << f.Label;
        return l;
    }();
    EXPECT_EQ(mapping[labels.indexOf("品名")], 0);
    EXPECT_EQ(mapping[labels.indexOf("类别")], 2);
    EXPECT_EQ(mapping[labels.indexOf("入库价")], -1);
    Prepare(*importer, sheet);
    // Two records, because the row made of blanks and whitespace is dropped.
    EXPECT_EQ(importer->TargetDataSet()->RecordCount(), 2);
    EXPECT_TRUE(importer->Check().isEmpty()) << Texts(importer->Check()).join(";").toStdString();
    ASSERT_TRUE(importer->Save());

    QSqlQuery q =
        Database.OpenQuery("select Name, Code, ClassId, CostId, MaxQty, InPrice from ware order by Code");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "扳手");
    // The first row names its category "五金", and the second row gives the code "01"; both resolve
    // to Id 1.
    EXPECT_EQ(q.value(2).toInt(), 1);
    // The cost method written as text in the first row is stored as 2, and the number 3.0 in the
    // second row is stored as 3.
    EXPECT_EQ(q.value(3).toInt(), 2);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 20);
    EXPECT_TRUE(q.value(5).isNull()); // not mapped: left at its default
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "钳子");
    EXPECT_EQ(q.value(2).toInt(), 1); // the category by its code
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_FALSE(q.next());
}

TEST_P(ImporterTest, EveryProblemIsListedByRowAndNothingIsWritten) {
    auto importer = TImporter::ForWares();
    Prepare(*importer, Sheet({{"品名", "货号", "入库价", "类别", "成本核算法"},
                              {"好的", "A1", 1.0, QVariant(), QVariant()},
                              {QVariant(), "A2", QVariant(), QVariant(), QVariant()},
                              {"价格错", "A3", "十元", QVariant(), QVariant()},
                              {"重复", "A1", QVariant(), QVariant(), QVariant()},
                              {"没类别", "A5", QVariant(), "电器", "平均"},
                              {QString(31, u'长'), "A6", QVariant(), QVariant(), QVariant()}}));
    // Several problems in one row are joined with "; " in a single entry (row 5). Row 4 names the
    // earlier row that holds the same code. Row 6 has a 31-character name against a limit of 30.
    EXPECT_EQ(Texts(importer->Check()),
              (QStringList{"2:品名必须填写", "3:入库价 \"十元\" 不是有效的数字", "4:货号\"A1\"与第1行重复",
                           "5:类别\"电器\"不存在; 成本核算法\"平均\"不存在", "6:品名超过30个字符"}));
    // Save refuses, and writes nothing, while Check reports problems.
    EXPECT_FALSE(importer->Save());
    EXPECT_EQ(Scalar("select count(*) from ware").toInt(), 0);
}

// The import holds goods to what the editor and the documents hold them to: a code that a stored
// item already has, a negative price, a stock floor above the ceiling are listed, nothing written.
TEST_P(ImporterTest, CodesOfStoredGoodsNegativePricesAndAFloorAboveTheCeilingAreRefused) {
    Database.Execute("insert into ware(Id,Code,Name,CostId) values(1,'A1','扳手',0)");
    auto importer = TImporter::ForWares();
    Prepare(*importer, Sheet({{"品名", "货号", "入库价", "出库价", "库存下限", "库存上限"},
                              {"好的", "B1", 0.0, 5.0, 2.0, 2.0},
                              {"旧货号", "A1", QVariant(), QVariant(), QVariant(), QVariant()},
                              {"负价", "B3", -1.0, -2.5, QVariant(), QVariant()},
                              {"下限高", "B4", QVariant(), QVariant(), 10.0, 5.0},
                              {"上限空", "B5", QVariant(), QVariant(), 10.0, QVariant()}}));
    // Row 1 passes with a zero price and a floor equal to its ceiling. Row 5 passes because its
    // empty ceiling is not compared with the floor. Row 3 yields a separate entry for each
    // negative price.
    EXPECT_EQ(Texts(importer->Check()),
              (QStringList{"2:货号\"A1\"已由货品\"扳手\"使用", "3:入库价 -1 不能为负数", "3:出库价 -2.5 不能为负数",
                           "4:库存下限10高于库存上限5"}));
    EXPECT_FALSE(importer->Save());
    // The count stays at 1: only the stored item remains.
    EXPECT_EQ(Scalar("select count(*) from ware").toInt(), 1);
}

TEST_P(ImporterTest, CustomersGetTheDistrictOfTheImportedCode) {
    auto importer = TImporter::ForClients();
    Prepare(
        *importer,
        Sheet({{"客户名称", "联系电话", "区域"}, {"东方", 13800138000.0, "01"}, {"西方", QVariant(), "09"}}));
    EXPECT_EQ(Texts(importer->Check()), QStringList{"2:区域\"09\"不存在"});
    // Deleting the row with the unknown district from the prepared data set lets Save go through
    // with the remaining row.
    importer->TargetDataSet()->Last();
    importer->TargetDataSet()->Delete();
    ASSERT_TRUE(importer->Save());
    EXPECT_EQ(Scalar("select DistrictId from client where Name='东方'").toInt(), 1);
    EXPECT_EQ(Scalar("select Tel from client where Name='东方'").toString(), "13800138000");
}

TEST_P(ImporterTest, EmployeesAndSuppliersAreSavedWithNewKeys) {
    Database.Execute("insert into employee(Id,Name) values(7,'老员工')");
    auto employees = TImporter::ForEmployees();
    Prepare(*employees, Sheet({{"姓名", "性别"}, {"张三", "男"}, {"李四", "女"}}));
    ASSERT_TRUE(employees->Save());
    // The employee with Id 7 already exists, and the second imported row gets 9, so new keys
    // continue after the highest stored Id.
    EXPECT_EQ(Scalar("select Id from employee where Name='李四'").toInt(), 9);
    auto suppliers = TImporter::ForSuppliers();
    Prepare(*suppliers, Sheet({{"供应商名称", "法人代表"}, {"南方", "王五"}}));
    ASSERT_TRUE(suppliers->Save()) << suppliers->Fields()[0].Label.toStdString();
    EXPECT_EQ(Scalar("select LawMan from supplier where Name='南方'").toString(), "王五");
}

TEST_P(ImporterTest, ARowTheDatabaseRefusesRollsBackTheWholeImport) {
    // Both triggers reject only the name "坏", which is the third of four rows; SQLite raises the
    // error inline, while PostgreSQL needs a plpgsql function.
    if (Engine() == TEngine::SQLite) {
        Database.Execute("create trigger refuse before insert on employee when new.Name='坏' "
                         "begin select raise(abort, 'refused'); end");
    } else {
        Database.Execute("create function refuse_bad() returns trigger language plpgsql as $$ begin "
                         "if new.Name = '坏' then raise exception 'refused'; end if; return new; end $$");
        Database.Execute("create trigger refuse before insert on employee for each row execute function refuse_bad()");
    }
    auto importer = TImporter::ForEmployees();
    Prepare(*importer, Sheet({{"姓名"}, {"甲"}, {"乙"}, {"坏"}, {"丁"}}));
    EXPECT_ANY_THROW(importer->Save());
    // The two rows inserted before the refused one are rolled back as well.
    EXPECT_EQ(Scalar("select count(*) from employee").toInt(), 0);
    // The prepared rows stay for correction, and the grid showing them repaints again.
    EXPECT_FALSE(importer->TargetDataSet()->ControlsDisabled());
    EXPECT_EQ(importer->TargetDataSet()->RecordCount(), 4);
}

TEST_P(ImporterTest, ExampleWorkbookMapsItselfAndImportsCleanly) {
    QTemporaryDir dir;
    // For each importer, the example workbook is written out and read back, every field maps (no
    // -1), the single example row passes Check, and Save succeeds.
    for (auto make :
         {&TImporter::ForWares, &TImporter::ForSuppliers, &TImporter::ForClients, &TImporter::ForEmployees}) {
        auto importer = make();
        const QString path = ExampleWorkbookPath(*importer, dir.path());
        const TSheet sheet = ReadWorkbook(path).Sheets.value(0);
        const QList<int> mapping = importer->AutoMapping(sheet.Titles());
        EXPECT_FALSE(mapping.contains(-1)) << path.toStdString();
        importer->Prepare(sheet, mapping);
        EXPECT_EQ(importer->TargetDataSet()->RecordCount(), 1);
        EXPECT_TRUE(importer->Check().isEmpty()) << Texts(importer->Check()).join(";").toStdString();
        EXPECT_TRUE(importer->Save());
    }
}

// The demo goods are exported from a separate SQLite file, imported into the test's own database,
// and compared column by column.
TEST_P(ImporterTest, DemonstrationGoodsSurviveARoundTripThroughAWorkbook) {
    QTemporaryDir dir;
    ClearCreationSteps();
    // The firm's goods, exported as the goods list shows them.
    const QString source = dir.filePath("source.db");
    Database.Connect("Provider=QSQLITE;Data Source=" + source, true);
    CreateDatabase(Database);
    DemoOptions options;
    options.endDate = QDate(2024, 12, 31);
    FillDemoData(Database, options);
    // Builds one '|'-joined string per item and sorts the list, leaving out ware Ids and giving
    // the category by code, so keys may differ between the two databases.
    auto goodsOf = [] {
        QStringList rows;
        QSqlQuery q = Database.OpenQuery("select w.Code, w.Name, w.PartNo, w.Brand, w.Package, w.Barcode, "
                                         "w.LookId, w.Unit, w.InPrice, w.OutPrice,"
                                         // A floor or ceiling of 0 is shown (and exported) empty: not set either way.
                                         " coalesce(w.MinQty, 0), coalesce(w.MaxQty, 0), w.[Note], c.Code, w.CostId from ware w left "
                                         "join wareclass c on c.Id=w.ClassId");
        while (q.next()) {
            QStringList cells;
            // There are 15 cells because the query above selects 15 columns.
            for (int i = 0; i < 15; ++i)
                cells << q.value(i).toString();
            rows << cells.join(u'|');
        }
        rows.sort();
        return rows;
    };
    const QStringList expected = goodsOf();
    // This guard makes sure the comparison is not made over an empty or near-empty list.
    ASSERT_GT(expected.size(), 10);
    QList<QVariantList> categories;
    {
        QSqlQuery q = Database.OpenQuery("select Id, Code, Name, SlfId, PrtId from wareclass");
        while (q.next())
            categories << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }
    TWareSet goods;
    goods.Load();
    QList<TExportColumn> columns;
    for (TField* f : goods.DataSet()->Fields())
        if (f->Visible) columns.append({f->DisplayLabel, f});
    ExportTable(*goods.DataSet(), columns, TExportFormat::Excel, dir.filePath("goods.xlsx"));

    // The test's own empty database, on its engine, with the same categories takes them back.
    Database.Connect(ConnectionString());
    // The category inserted in SetUp is deleted first, so copying the source categories with the
    // same Ids cannot clash with it.
    Database.Execute("delete from wareclass");
    for (const QVariantList& c : categories)
        Database.Execute("insert into wareclass(Id,Code,Name,SlfId,PrtId) values(:Id,:Code,:Name,:S,:P)",
                         {DBParam("Id", c[0]), DBParam("Code", c[1]), DBParam("Name", c[2]),
                          DBParam("S", c[3]), DBParam("P", c[4])});
    auto importer = TImporter::ForWares();
    const TSheet sheet = ReadWorkbook(dir.filePath("goods.xlsx")).Sheets.value(0);
    importer->Prepare(sheet, importer->AutoMapping(sheet.Titles()));
    // Only the first five problems are printed on failure.
    EXPECT_TRUE(importer->Check().isEmpty()) << Texts(importer->Check()).mid(0, 5).join(";").toStdString();
    ASSERT_TRUE(importer->Save());
    EXPECT_EQ(goodsOf(), expected);
}
