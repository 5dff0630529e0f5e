/*
 * Tests the master-data sets and lists: Id assignment and update by Id, text checks against column
 * length and NUL, keyword and slot filters both in SQL and in memory, category filters that
 * include sub-categories, price history, and refused deletes. Each test starts from a created
 * schema with operator 'sa' loaded. TearDown clears the operator and the editor hooks installed
 * through EditorOf, which tests set to lambdas capturing their locals. List tests drive Add, Edit,
 * Delete and Pick, read the message boxes from the fixture's messages recorder and queue answers
 * in it. Missing rights stop these operations with EAbort.
 */
#include "core/Errors.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "data/TMasterLists.h"
#include "data/TTypeSignSet.h"
#include "data/TWareCataSet.h"
#include "support/DbTest.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Uses the global Database connection, so fixture helpers and test bodies can both call it; it
// returns a null QVariant when the query yields no row.
QVariant Scalar(const QString& sql, const TDBParameters& params = {}) {
    QSqlQuery q = Database.OpenQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// The Name column of every visible row, sorted.
QStringList Names(TMasterSet& set, const QString& field = QStringLiteral("Name")) {
    QStringList out;
    TDataSet* ds = set.DataSet();
    // The column is looked up once by name; the rows read are those the DataSet holds after any
    // filter, and sorting makes the result independent of row order.
    const int col = ds->FieldByName(field)->Index();
    for (int r = 0; r < ds->RecordCount(); ++r) out << ds->CellValue(r, col).toString();
    out.sort();
    return out;
}

} // namespace

class MasterSetTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        // List operations check rights against the loaded operator, so 'sa' must be loaded before
        // a test drives a list.
        Operator.Load(QStringLiteral("sa"));
    }
    void TearDown() override {
        // The operator and the editor hooks are global; leaving a hook set would let a later test
        // call a lambda whose captured locals are gone.
        Operator.Clear();
        EditorOf<RWare>() = nullptr;
        EditorOf<RHouse>() = nullptr;
        DbTest::TearDown();
    }

    // Categories A(B), C as the editor would save them: A 1., B 1.2., C 3.
    QList<TTreeEntry> SaveCategories() {
        // Each entry pairs a category with the index of its parent in this list, -1 for top level,
        // so B sits under A. Renumber assigns the codes before SaveTree stores them and fills the
        // Ids into the entries.
        QList<TTreeEntry> tree{{RWareCata{0, {}, "A"}, -1}, {RWareCata{0, {}, "B"}, 0}, {RWareCata{0, {}, "C"}, -1}};
        TWareCataSet cata;
        TTreeSet::Renumber(tree);
        cata.SaveTree(tree);
        return tree;
    }

    int SaveWare(const QString& name, std::optional<int> classId = std::nullopt) {
        TWareSet set;
        RWare w;
        w.Name = name;
        w.ClassId = classId;
        // EXPECT instead of ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void. Save writes the new row's Id into w.
        EXPECT_TRUE(set.Save(w));
        return w.Id;
    }

    // A purchase of one line, for the price history and for references that block deletes.
    void SavePurchase(int id, const QDate& date, int wareId, double price, int houseId) {
        // Supplier 1 is inserted only once, so several purchases can reference it as ClientId 1;
        // every purchase uses TypeId 1.
        if (Scalar("select count(*) from supplier").toInt() == 0)
            Database.Execute("insert into supplier(Id, Name) values (1, 'S')");
        Database.Execute("insert into buy(Id, Code, BizDate, ClientId, HouseId, TypeId) values "
                         "(:Id, :Code, :BizDate, 1, :HouseId, 1)",
                         {DBParam("Id", id), DBParam("Code", QString("CG%1").arg(id)), DBParam("BizDate", date),
                          DBParam("HouseId", houseId)});
        // The line reuses the purchase Id as both dlId and MastId, so each purchase has exactly
        // one line with quantity 1.
        Database.Execute("insert into buydl(dlId, MastId, WareId, Qty, Price) values (:Id, :Id, :WareId, 1, :Price)",
                         {DBParam("Id", id), DBParam("WareId", wareId), DBParam("Price", price)});
    }

    int SaveHouse(const QString& name) {
        THouseSet set;
        RHouse h;
        h.Name = name;
        EXPECT_TRUE(set.Save(h));
        return h.Id;
    }
};
INSTANTIATE_DB_TEST(MasterSetTest);

TEST_P(MasterSetTest, SavingIntoAnEmptyTableGivesIdOneThenTwoAndUpdatesByIdAfterwards) {
    TEmployeeSet set;
    REmployee first{0, "张三", "123", "男", "北京", "note"};
    REmployee second{0, "李四"};
    // Records with Id 0 are inserted: an empty table gives 1 and then 2. The later save of first,
    // now with Id 1, updates that row in place.
    ASSERT_TRUE(set.Save(first));
    ASSERT_TRUE(set.Save(second));
    EXPECT_EQ(first.Id, 1);
    EXPECT_EQ(second.Id, 2);

    first.Tel = "456";
    ASSERT_TRUE(set.Save(first));
    EXPECT_EQ(first.Id, 1);
    // Reloading and locating Id 1 reads the stored row back, which shows the Tel update kept the
    // other fields.
    set.Load();
    ASSERT_EQ(set.RecordCount(), 2);
    ASSERT_TRUE(set.Locate("Id", 1));
    const REmployee read = set.AsData();
    EXPECT_EQ(read.Name, "张三");
    EXPECT_EQ(read.Tel, "456");
    EXPECT_EQ(read.Sex, "男");
    EXPECT_EQ(read.Note, "note");
}

TEST_P(MasterSetTest, TextTooLongForItsColumnOrWithANulIsRefusedByFieldOnBothEngines) {
    TEmployeeSet set;
    struct Case {
        REmployee record;
        const char* said;
    };
    const QList<Case> cases{
        {{0, QString(31, u'张')}, "Name 有 31 个字符, 最多 30 个"},
        {{0, "王", "1", "男", QStringLiteral("北") + QChar(0)}, "Addr 中有 NUL"},
        {{0, "王", "1", "男", "", QStringLiteral("a") + QChar(0)}, "Note 中有 NUL"},
    };
    // Case is copied because the list is const and Save takes the record by non-const reference.
    for (Case c : cases) {
        try {
            set.Save(c.record);
            // Reached only when Save returned without throwing, which the case counts as a
            // failure.
            ADD_FAILURE() << c.said << ": saved";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.said))) << e.Message().toStdString();
        }
    }
    // None of the refused records reached the table.
    EXPECT_EQ(Scalar("select count(*) from employee").toInt(), 0);
}

TEST_P(MasterSetTest, SaveOfARecordDeletedMeanwhileReportsFalse) {
    TSizeSet set;
    RSize gone{42, "XL", ""};
    // A nonzero Id that is not in the table counts as an update of a deleted row: Save returns
    // false, leaves Id at 42 and inserts nothing.
    EXPECT_FALSE(set.Save(gone));
    EXPECT_EQ(gone.Id, 42);
    EXPECT_EQ(Scalar("select count(*) from sizes").toInt(), 0);
}

TEST_P(MasterSetTest, GoodsCategoryOfZeroOrLessIsStoredAsNull) {
    // ClassId 0 and -1 are both written as NULL.
    const int zero = SaveWare("零", 0);
    const int minus = SaveWare("负", -1);
    for (int id : {zero, minus}) {
        EXPECT_TRUE(Scalar("select ClassId from ware where Id=:Id", {DBParam("Id", id)}).isNull()) << id;
    }
}

TEST_P(MasterSetTest, GoodsRecordSurvivesTheRoundTripWithNullablePrices) {
    SaveCategories();
    TWareSet set;
    RWare w;
    w.ClassId = 1;
    w.Code = "A-1";
    w.Name = "螺丝";
    w.Unit = "个";
    w.InPrice = 1.5;
    w.CostId = 2;
    // InPrice is set while OutPrice and MaxQty stay unset; they read back as empty optionals.
    // Category 1 comes back with its code and name, and CostId 2 with its cost name.
    ASSERT_TRUE(set.Save(w));
    ASSERT_TRUE(set.OpenById(w.Id));
    const RWare read = set.AsData();
    EXPECT_EQ(read.ClassId, 1);
    EXPECT_EQ(read.CataCode, "1.");
    EXPECT_EQ(read.CataName, "A");
    EXPECT_EQ(read.Unit, "个");
    EXPECT_EQ(read.InPrice, 1.5);
    EXPECT_FALSE(read.OutPrice.has_value());
    EXPECT_FALSE(read.MaxQty.has_value());
    EXPECT_EQ(read.CostName, "先进先出法");
    // OpenById returns false for an Id with no row, and WareById returns an empty optional for
    // one.
    EXPECT_FALSE(set.OpenById(w.Id + 1));
    EXPECT_EQ(WareById(w.Id)->Code, "A-1");
    EXPECT_FALSE(WareById(999).has_value());
}

TEST_P(MasterSetTest, CustomerKeywordFilterLooksInSevenFields) {
    TClientSet set;
    const QStringList fields{"Name", "Tel", "LookId", "TaxId", "BankId", "Linkman", "Fax"};
    // Each client has "abc" in one keyword field only, in different positions and once in upper
    // case in Name. A further client has it only in Addr and Email.
    for (const QString& field : fields) {
        RClient c;
        c.Name = "客户" + field;
        if (field == "Name") c.Name = "xABCx";
        if (field == "Tel") c.Tel = "abc1";
        if (field == "LookId") c.LookId = "1abc";
        if (field == "TaxId") c.TaxId = "abc";
        if (field == "BankId") c.BankId = "0abc0";
        if (field == "Linkman") c.Linkman = "abc";
        if (field == "Fax") c.Fax = "abc";
        ASSERT_TRUE(set.Save(c));
    }
    RClient other;
    other.Name = "其他";
    other.Addr = "abc"; // not a keyword field
    other.Email = "abc";
    ASSERT_TRUE(set.Save(other));
    set.Load();

    // KeywordFilterText ORs one like pattern per field, in the order given, with % on both sides.
    EXPECT_EQ(TMasterSet::KeywordFilterText(fields, "abc"),
              "(Name like '%abc%') or (Tel like '%abc%') or (LookId like '%abc%') or (TaxId like '%abc%') or "
              "(BankId like '%abc%') or (Linkman like '%abc%') or (Fax like '%abc%')");
    set.KeywordFilter("abc");
    // All seven keyword clients match, the upper-case "xABCx" included, so the filter ignores
    // ASCII case; the Addr/Email client is left out.
    EXPECT_EQ(set.RecordCount(), 7);
    EXPECT_FALSE(Names(set).contains("其他"));
    // An empty keyword removes the filter, bringing back all eight rows.
    set.KeywordFilter("");
    EXPECT_EQ(set.RecordCount(), 8);
}

TEST_P(MasterSetTest, KeywordWithAQuoteFiltersInsteadOfBreakingTheFilter) {
    TSupplierSet set;
    RSupplier s;
    s.Name = "O'Neil";
    ASSERT_TRUE(set.Save(s));
    // Resetting the record sets Id back to 0, so the second save inserts a new row instead of
    // updating O'Neil.
    s = RSupplier{};
    s.Name = "Other";
    ASSERT_TRUE(set.Save(s));
    set.Load();
    // The quote in the keyword is matched literally, so only O'Neil passes and the filter text
    // stays valid.
    set.KeywordFilter("O'N");
    EXPECT_EQ(Names(set), QStringList{"O'Neil"});
}

TEST_P(MasterSetTest, TablesWithoutKeywordFieldsIgnoreTheKeyword) {
    TSizeSet set;
    RSize s{0, "L", ""};
    ASSERT_TRUE(set.Save(s));
    set.Load();
    // TSizeSet has no keyword fields, so any keyword leaves every row.
    set.KeywordFilter("zzz");
    EXPECT_EQ(set.RecordCount(), 1);
}

TEST_P(MasterSetTest, GoodsCategorySlotKeepsTheCategoryAndEverythingBelowIt) {
    SaveCategories(); // A 1. (id 1), B 1.2. (id 2), C 3. (id 3)
    SaveWare("in A", 1);
    SaveWare("in B", 2);
    SaveWare("in C", 3);
    SaveWare("none");
    TWareSet set;
    set.Load();

    struct Case {
        QString code;
        QStringList names;
    };
    // "1." also finds goods in its sub-category B, "sys-nulled" finds goods with no category,
    // "sys-classed" finds goods with any category, and both "sys-all" and the empty code find all
    // goods.
    const QList<Case> cases{{"1.", {"in A", "in B"}},
                            {"1.2.", {"in B"}},
                            {"sys-nulled", {"none"}},
                            {"sys-classed", {"in A", "in B", "in C"}},
                            {"sys-all", {"in A", "in B", "in C", "none"}},
                            {"", {"in A", "in B", "in C", "none"}}};
    for (const Case& c : cases) {
        set.SetClassId(c.code);
        EXPECT_EQ(Names(set), c.names) << c.code.toStdString();
    }

    // Slots combine; the keyword filter replaces them.
    set.SetClassId("1.");
    // The category and name slots combine to narrow the rows to "in B". KeywordFilter then drops
    // both slots, and "n" is in all four names.
    set.SetWareName("B");
    EXPECT_EQ(Names(set), QStringList{"in B"});
    set.KeywordFilter("n");
    EXPECT_EQ(set.RecordCount(), 4);
}

TEST_P(MasterSetTest, GoodsQueryFiltersInTheDatabaseWithBoundTexts) {
    SaveCategories();
    SaveWare("O'Brien bolt", 1);
    SaveWare("nut", 2);
    SaveWare("Washer", 3);
    TWareSet set;

    struct Case {
        // A pointer to member chooses which Where field each case sets.
        TField* TWareWhere::*field;
        QString value;
        QStringList names;
    };
    // Names are matched case-insensitively ("WASH" finds "Washer") and a quote literally.
    // "sys-nulled" finds nothing because every good here has a category.
    const QList<Case> cases{{&TWareWhere::WareNameFld, "O'Brien", {"O'Brien bolt"}},
                            {&TWareWhere::WareNameFld, "WASH", {"Washer"}},
                            {&TWareWhere::CataCodeFld, "1.", {"O'Brien bolt", "nut"}},
                            {&TWareWhere::CataCodeFld, "sys-classed", {"O'Brien bolt", "Washer", "nut"}},
                            {&TWareWhere::CataCodeFld, "sys-nulled", {}},
                            {&TWareWhere::CataCodeFld, "sys-all", {"O'Brien bolt", "Washer", "nut"}}};
    for (const Case& c : cases) {
        // Reset clears every Where field, so one case's value does not carry over to the next.
        set.Where().Reset();
        (set.Where().*c.field)->SetValue(c.value);
        set.Load();
        EXPECT_EQ(Names(set), c.names) << c.value.toStdString();
    }
}

TEST_P(MasterSetTest, PurchasePriceHistoryTakesTheLatestDateThenTheHigherDocument) {
    const int ware = SaveWare("bolt");
    const int house = SaveHouse("main");
    // With no purchases, each of the four price functions returns 0.
    for (auto price : {&TWareSet::GetLowestInPrice, &TWareSet::GetHighestInPrice, &TWareSet::GetLastInPrice,
                       &TWareSet::GetAvgInPrice})
        EXPECT_EQ(price(ware), 0.0);

    // Purchases 1 and 3 share the latest date, so the higher document, Id 3, gives the last price.
    // It comes back as 4.1235, while the average, within 1e-9, uses 4.12345.
    SavePurchase(1, QDate(2013, 5, 2), ware, 3.0, house);
    SavePurchase(2, QDate(2013, 5, 1), ware, 9.0, house);
    SavePurchase(3, QDate(2013, 5, 2), ware, 4.12345, house);
    EXPECT_DOUBLE_EQ(TWareSet::GetLastInPrice(ware), 4.1235);
    EXPECT_DOUBLE_EQ(TWareSet::GetLowestInPrice(ware), 3.0);
    EXPECT_DOUBLE_EQ(TWareSet::GetHighestInPrice(ware), 9.0);
    EXPECT_NEAR(TWareSet::GetAvgInPrice(ware), (3.0 + 9.0 + 4.12345) / 3, 1e-9);
}

TEST_P(MasterSetTest, GoodsNavigationAndMovingACategory) {
    SaveCategories();
    const int a = SaveWare("a", 1);
    const int b = SaveWare("b", 1);
    const int c = SaveWare("c", 3);
    TWareSet set;
    // PriorId and NextId return the neighbouring good, and 0 past either end.
    EXPECT_EQ(set.PriorId(b), a);
    EXPECT_EQ(set.NextId(b), c);
    EXPECT_EQ(set.PriorId(a), 0);
    EXPECT_EQ(set.NextId(c), 0);

    // Moving category 1 into 3 puts all three goods under 3 and leaves the set holding three rows.
    // Moving 3 to 0 then stores NULL for all of them, the same 0-as-null rule as saving.
    set.MoveCategory(1, 3);
    EXPECT_EQ(Scalar("select count(*) from ware where ClassId=3").toInt(), 3);
    EXPECT_EQ(set.RecordCount(), 3);
    set.MoveCategory(3, 0);
    EXPECT_EQ(Scalar("select count(*) from ware where ClassId is null").toInt(), 3);
}

TEST_P(MasterSetTest, CustomerComesWithItsDistrict) {
    // The district tree uses the same entry type as categories; SaveTree fills the new Id into
    // tree[0].
    QList<TTreeEntry> tree{{RWareCata{0, {}, "华北"}, -1}};
    TDistrictSet districts;
    TTreeSet::Renumber(tree);
    districts.SaveTree(tree);
    TClientSet set;
    RClient c;
    c.Name = "客户";
    c.DistrictId = tree[0].Data.Id;
    ASSERT_TRUE(set.Save(c));
    const auto read = ClientById(c.Id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->DistName, "华北");
    EXPECT_EQ(read->DistCode, "1.");
    EXPECT_FALSE(ClientById(c.Id + 1).has_value());

    RClient none;
    none.Name = "无区域";
    // A DistrictId of -1 is stored as NULL, like a ClassId of zero or less.
    none.DistrictId = -1;
    ASSERT_TRUE(set.Save(none));
    EXPECT_TRUE(Scalar("select DistrictId from client where Id=:Id", {DBParam("Id", none.Id)}).isNull());
}

TEST_P(MasterSetTest, DeletingAUsedWarehouseShowsTheIntegrityTextAndKeepsIt) {
    const int ware = SaveWare("bolt");
    const int used = SaveHouse("used");
    SaveHouse("free");
    SavePurchase(1, QDate(2013, 1, 1), ware, 1, used);
    THouseList list;
    list.Load();

    ASSERT_TRUE(list.Locate("Id", used));
    // No answer is queued, so the confirmation goes ahead. The delete meets the purchase that
    // references "used", and a second box reports the refusal; list, table and HouseById all still
    // hold the warehouse.
    list.Delete();
    ASSERT_EQ(messages.boxes.size(), 2); // the confirmation, then the refusal
    EXPECT_TRUE(messages.boxes[0].text.contains("您确定要删除 used 吗?"));
    EXPECT_TRUE(messages.Last().contains("为了数据的完整性,现在不能删除该资料,因为有的单据中已引用了"));
    EXPECT_EQ(list.RecordCount(), 2);
    EXPECT_EQ(Scalar("select count(*) from warehouse").toInt(), 2);
    EXPECT_EQ(HouseById(used)->Name, "used");

    ASSERT_TRUE(list.Locate("Name", "free"));
    // "free" has no references and is deleted, which leaves "used" as FirstHouse.
    list.Delete();
    EXPECT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(Scalar("select count(*) from warehouse").toInt(), 1);
    EXPECT_EQ(FirstHouse()->Id, used);
}

TEST_P(MasterSetTest, DeleteIsNotRunWhenTheConfirmationIsRefused) {
    SaveHouse("keep");
    THouseList list;
    list.Load();
    // The queued Cancel answers the confirmation, so neither the table nor the list loses the row.
    messages.answers << TMsgResult::Cancel;
    list.Delete();
    EXPECT_EQ(Scalar("select count(*) from warehouse").toInt(), 1);
    EXPECT_EQ(list.RecordCount(), 1);
}

TEST_P(MasterSetTest, RefusedDeletesOfFinanceItemsFollowTheirTable) {
    Database.Execute("insert into client(Id, Name) values (1, 'C')");
    Database.Execute("insert into supplier(Id, Name) values (1, 'S')");
    TShldoutItemList payable;
    TShldinItemList receivable;
    RFnItem item{0, "运费", ""};
    ASSERT_TRUE(payable.Save(item));
    RFnItem item2{0, "利息", ""};
    ASSERT_TRUE(receivable.Save(item2));
    // Each item has Id 1 in its own table and is referenced by a document, so each delete hits a
    // reference.
    Database.Execute("insert into fn_shouldout(Id, Code, ClientId, ItemId) values (1, 'YF1', 1, 1)");
    Database.Execute("insert into fn_shouldin(Id, Code, ClientId, ItemId) values (1, 'YS1', 1, 1)");
    payable.Load();
    receivable.Load();

    // The payable list reports the refusal in a message and keeps its row.
    payable.Delete();
    EXPECT_TRUE(messages.Last().contains("为了数据的完整性,现在不能删除该记录."));
    EXPECT_EQ(payable.RecordCount(), 1);

    // The receivable list lets the database error escape as EDatabaseError; its row and the table
    // row both remain.
    EXPECT_THROW(receivable.Delete(), EDatabaseError);
    EXPECT_EQ(receivable.RecordCount(), 1);
    EXPECT_EQ(Scalar("select count(*) from fn_shouldin_item").toInt(), 1);
}

TEST_P(MasterSetTest, AddOpensTheEditorWithTheListsCategoryAndTheSaveCallbackMirrorsTheRow) {
    TWareList list;
    list.Load();
    // With CataId -1 the new good is stored without a category, while CataName is only handed to
    // the editor.
    list.CataId = -1;
    list.CataName = "全部";
    QString shownCategory;
    EditorOf<RWare>() = [&](const RWare& record, const std::function<bool(RWare&)>& save) {
        shownCategory = record.CataName;
        RWare edited = record;
        edited.Name = "新货";
        EXPECT_TRUE(save(edited));
    };
    // Add opens the editor with a new record carrying the list's category name. The save callback
    // inserts the row and mirrors it into the list, so the list shows one row with the edited
    // name.
    list.Add();
    EXPECT_EQ(shownCategory, "全部");
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.AsData().Name, "新货");
    EXPECT_FALSE(list.AsData().ClassId.has_value());
    EXPECT_TRUE(Scalar("select ClassId from ware").isNull());

    // Edit: the same row is changed, none is added.
    EditorOf<RWare>() = [&](const RWare& record, const std::function<bool(RWare&)>& save) {
        RWare edited = record;
        edited.Name = "改过";
        EXPECT_TRUE(save(edited));
    };
    // Edit passes the current row, and its save updates that row instead of adding one.
    list.Edit();
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.AsData().Name, "改过");
}

TEST_P(MasterSetTest, ListOperationsStopSilentlyWithoutTheRight) {
    Operator.Load("sa");
    Operator.LoginId = "clerk";
    // The rights string ",9," is what the list operations find for this operator. Each operation
    // throws EAbort before the editor opens or a row is deleted, and the last message must contain
    // "(12)".
    Operator.Rights = ",9,";
    bool opened = false;
    EditorOf<RHouse>() = [&](const RHouse&, const std::function<bool(RHouse&)>&) { opened = true; };
    SaveHouse("h");
    THouseList list;
    list.Load();
    EXPECT_THROW(list.Add(), EAbort);
    EXPECT_THROW(list.Edit(), EAbort);
    EXPECT_THROW(list.Delete(), EAbort);
    EXPECT_FALSE(opened);
    EXPECT_EQ(list.RecordCount(), 1);
    EXPECT_TRUE(messages.Last().contains("(12)"));
}

TEST_P(MasterSetTest, PickHandsTheCurrentRowToTheCallback) {
    SaveHouse("h");
    TEmployeeList list;
    list.Load();
    // Pick returns false on an empty list, and also when no OnPick is set even though a row
    // exists.
    EXPECT_FALSE(list.Pick()); // empty, no callback
    REmployee e{0, "王五"};
    // SaveRecord saves through the list and adds the row to it.
    ASSERT_TRUE(list.SaveRecord(e));
    EXPECT_FALSE(list.Pick());
    QString picked;
    list.OnPick = [&](const REmployee& r) {
        picked = r.Name;
        return true;
    };
    // With OnPick set, Pick passes the current row and returns what the callback returned.
    EXPECT_TRUE(list.Pick());
    EXPECT_EQ(picked, "王五");
}

TEST_P(MasterSetTest, DocumentTypesLoadWithTheirSigns) {
    TBuySignSet buy;
    TSaleSignSet sale;
    // The sign sets are filled on construction without a Load call, and each holds two types; the
    // last sale type has Id 2 and sign -1.
    ASSERT_EQ(buy.RecordCount(), 2);
    ASSERT_EQ(sale.RecordCount(), 2);
    sale.DataSet()->Last();
    EXPECT_EQ(sale.AsData().Id, 2);
    EXPECT_EQ(sale.AsData().Sign, -1);
}

// What is typed in a search box is found literally: wildcards, the escape character and quotes
// match only themselves, on both engines, in the query and in the in-memory filter.
TEST_P(MasterSetTest, SearchTextsFindTheirGoodsLiterally) {
    // The names come in pairs that differ only by the special character: '%' against '0', '_'
    // against 'x', a backslash against none, and a quote against none. A wildcard reading of any
    // of them would also find the other name of its pair. "*" and "?" must find nothing.
    for (const QString& name : {QString("100% 棉"), QString("1000 棉"), QString("a_b"), QString("axb"),
                                QString("back\\slash"), QString("backslash"), QString("it's"), QString("its")})
        SaveWare(name);
    struct Case {
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {"%", {"100% 棉"}}, {"0%", {"100% 棉"}}, {"_", {"a_b"}},
        {"\\", {"back\\slash"}}, {"k\\s", {"back\\slash"}}, {"'", {"it's"}}, {"*", {}}, {"?", {}},
    };
    for (const Case& c : cases) {
        TWareSet query;
        // The text goes through the SQL Where field and then through the in-memory SetWareName
        // filter on a fresh set, and both must find the same names.
        query.Where().WareNameFld->SetValue(c.text);
        query.Load();
        EXPECT_EQ(Names(query), c.found) << "query: " << c.text.toStdString();

        TWareSet filtered;
        filtered.Load();
        filtered.SetWareName(c.text);
        EXPECT_EQ(Names(filtered), c.found) << "filter: " << c.text.toStdString();
    }
}
