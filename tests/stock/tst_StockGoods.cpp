/*
 * Checks that ReadStockGoods, the goods query used by the stock reports, picks the same goods in
 * the same order as TWareSet, the goods window's set, for each filter and sort. It also checks
 * that the stock list leaves NULL goods fields NULL. The fixture seeds three categories and six
 * goods. Their codes, names, specifications and look-up codes differ in case, contain '%' or '_',
 * or are NULL, so each condition separates some rows.
 */
#include "StockFixture.h"

#include "data/TWareSet.h"
#include "stock/TStockGoods.h"
#include "stock/TStockSet.h"

#include <gtest/gtest.h>

namespace {

class StockGoodsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // Returns before any insert when the base setup skipped the test, so nothing is written to
        // a database that was not prepared.
        if (IsSkipped()) return;
        // Category '0101' starts with '01', so a filter on "01" is expected to take goods of both,
        // while "0101" takes only goods 1.
        Database.Execute("insert into wareclass (Id, Code, Name) values (1, '01', '饮料'), (2, '0101', '果汁'), "
                         "(3, '02', '零食')");
        // Names, specifications and categories that sort differently by each column; some texts
        // left NULL, as goods entered with few fields have them.
        const QList<QVariantList> goods = {
            {1, 2, "A-100", "橙汁", "1L", "lk01", 10.0},         {2, 1, "a-200", "Apple Juice", "500ml", "LK02", 0.0},
            {3, QVariant(), "B-300", "apple pie", QVariant(), QVariant(), QVariant()},
            {4, 3, "C-400", "薯片", "大包", "lk03", QVariant()}, {5, 3, "c-50%", "Crisps 50%", "small", "x_y", 5.0},
            {6, 1, "A-100b", "橙汁", "0.5L", "LK01b", QVariant()}};
        // An empty QVariant binds as NULL, so goods 3 has no category, specification, look-up code
        // or minimum quantity.
        for (const QVariantList& g : goods)
            Database.Execute("insert into ware (Id, ClassId, Code, Name, PartNo, LookId, MinQty, Unit, CostId) values "
                             "(:Id, :ClassId, :Code, :Name, :PartNo, :LookId, :MinQty, '个', 1)",
                             {DBParam("Id", g[0]), DBParam("ClassId", g[1]), DBParam("Code", g[2]),
                              DBParam("Name", g[3]), DBParam("PartNo", g[4]), DBParam("LookId", g[5]),
                              DBParam("MinQty", g[6])});
    }
};

// The ids the goods window lists for the same conditions: the reference the stock reports follow.
QList<int> GoodsWindowIds(const TStockGoodsFilter& f) {
    TWareSet set;
    set.Load();
    set.SetLookId(f.LookId);
    set.SetClassId(f.CataCode);
    set.SetWareCode(f.Code);
    set.SetWareName(f.Name);
    set.SetPartNo(f.PartNo);
    // An empty sort keeps the set's own default order, and the report must match that order too.
    if (!f.Sort.isEmpty()) set.SetSort(f.Sort);
    QList<int> ids;
    TDataSet* ds = set.DataSet();
    // Ids are collected in the order the set walks them, so the comparison covers ordering as well
    // as membership.
    for (ds->First(); !ds->Eof(); ds->Next()) ids << set.FieldByName(QStringLiteral("Id"))->AsInteger();
    return ids;
}

TEST_P(StockGoodsTest, ConditionsAndSortsPickTheGoodsTheGoodsWindowPicks) {
    const QList<QPair<const char*, TStockGoodsFilter>> cases = {
        {"none", {}},
        {"look-up code regardless of case", {.LookId = "lk0"}},
        {"code", {.Code = "a-1"}},
        {"name, Latin letters of either case", {.Name = "APPLE"}},
        {"name, Chinese", {.Name = "橙"}},
        {"specification", {.PartNo = "l"}},
        {"a wildcard typed is a plain character", {.Code = "%"}},
        {"an underscore typed is a plain character", {.LookId = "_"}},
        {"category and its sub-categories", {.CataCode = "01"}},
        {"sub-category only", {.CataCode = "0101"}},
        {"uncategorised", {.CataCode = CataCode::Nulled}},
        {"categorised", {.CataCode = CataCode::Classed}},
        {"every category", {.CataCode = CataCode::All}},
        {"two conditions", {.CataCode = "01", .Name = "橙"}},
        {"sort by code descending", {.Sort = "Code DESC"}},
        {"sort by a column the stock list does not show", {.Sort = "CataName ASC,Id DESC"}},
        {"sort with a condition", {.Code = "a", .Sort = "MinQty DESC,Code ASC"}},
    };
    for (const auto& [what, filter] : cases) {
        QList<int> ids;
        for (const RStockGoods& g : ReadStockGoods(filter)) ids << g.Id;
        // QList equality compares order, and the case label names the failing filter.
        EXPECT_EQ(ids, GoodsWindowIds(filter)) << what;
    }
}

// Goods B-300 was stored with NULL specification, look-up code and minimum quantity. The list must
// report those as NULL, not as empty text or zero. This fixture has no movements, so its quantity
// is 0.
TEST_P(StockGoodsTest, StockListKeepsEmptyGoodsFieldsEmpty) {
    TStockSet set;
    set.Where().HouseIdFld->SetAsInteger(1);
    set.Where().WareCodeFld->SetAsString("B-300");
    set.Calculate();
    ASSERT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(set.WareNameFld->AsString(), "apple pie");
    EXPECT_TRUE(set.WarePartNoFld->IsNull());
    EXPECT_TRUE(set.WareLookIdFld->IsNull());
    EXPECT_TRUE(set.WareMinQtyFld->IsNull());
    EXPECT_EQ(set.StockQtyFld->AsFloat(), 0);
}

} // namespace

INSTANTIATE_DB_TEST(StockGoodsTest);
