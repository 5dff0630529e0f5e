/*
 * Tests stored settings and numbering helpers against a newly created database: the TKeyValue and
 * TKeyValue2 tables, the display settings read from them, the options pick lists, the company
 * record, and NewCode and NewId on the buy table. InsertBuy writes the minimum purchase header a
 * code needs. ThisMonth builds the prefix-plus-yymm head that NewCode counts within, using the
 * server's clock. One test runs two threads on separate connections, each reading an id and a code
 * and inserting inside a transaction. The last tests need no database and check amount wording and
 * date helpers.
 */
#include "core/Errors.h"
#include "core/Format.h"
#include "core/NewCode.h"
#include "core/Routines.h"
#include "core/TCompany.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TKeyValue2.h"
#include "core/TPickListSet.h"
#include "core/TransactionGuard.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"

#include <QSet>
#include <QThread>
#include <set>


class SettingsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
    }
    // A purchase header with only what the schema requires.
    static void InsertBuy(int id, const QString& code, TDatabase& db = Database) {
        // BizDate is fixed while codes use the current month, and NewCode still continues from
        // these rows. So serials are counted from the Code text, not from BizDate.
        db.Execute("insert into buy (Id, Code, BizDate, Billman) values (:Id, :Code, :D, 'sa')",
                   {DBParam("Id", id), DBParam("Code", code), DBParam("D", QDate(2013, 9, 1))});
    }
    QString ThisMonth(const QString& prefix) {
        // Takes the time from the database server, so the expected head is built from the same
        // clock the codes are compared against.
        return prefix + FormatDateTime("yymm", Database.ServerNow());
    }
};
INSTANTIATE_DB_TEST(SettingsTest);

// A missing key returns the supplied default, or null from GetValue and an empty string from
// GetString. Writing an existing key updates it in place. A stored text that is not a number makes
// GetInteger return its default, 9. Key 7 already holds 2 in a new database, and SetVint returns
// true both when inserting and when updating.
TEST_P(SettingsTest, KeyValueReadsDefaultsForMissingKeysAndKeepsWhatIsWritten) {
    EXPECT_TRUE(TKeyValue::GetValue(8).isNull());
    EXPECT_EQ(TKeyValue::GetInteger(5, 2), 2);
    EXPECT_TRUE(TKeyValue::GetBool(4, true));
    EXPECT_FALSE(TKeyValue::GetBool(3, false));
    EXPECT_EQ(TKeyValue::GetString(10), "");
    TKeyValue::SetValue(6, 3);
    TKeyValue::SetValue(20, false);
    TKeyValue::SetValue(10, "货物名称");
    TKeyValue::SetValue(6, 4); // update, not a second row
    EXPECT_EQ(TKeyValue::GetInteger(6, 0), 4);
    EXPECT_FALSE(TKeyValue::GetBool(20, true));
    EXPECT_EQ(TKeyValue::GetString(10), "货物名称");
    TKeyValue::SetValue(3, "not a number");
    EXPECT_EQ(TKeyValue::GetInteger(3, 9), 9);
    EXPECT_EQ(TKeyValue::GetVint(99, 1), 1);
    EXPECT_EQ(TKeyValue::GetInteger(7, 0), 2); // delivered with the database
    EXPECT_TRUE(TKeyValue::SetVint(21, 5));
    EXPECT_TRUE(TKeyValue::SetVint(21, 6));
    EXPECT_EQ(TKeyValue::GetVint(21, 1), 6);
}

// A missing key reads as zero or false. SetInteger also sets the key's boolean, so a fresh
// instance reads 42 and true. The tip flag written through the global KeyValue2 is visible to that
// fresh instance as well.
TEST_P(SettingsTest, KeyValue2InsertsAMissingKeyAndReadsZero) {
    EXPECT_FALSE(KeyValue2.DailyTipPrompt());
    EXPECT_EQ(KeyValue2.Integer(0), 0);
    KeyValue2.SetInteger(0, 42); // the category editor's last node
    KeyValue2.SetDailyTipPrompt(true);
    TKeyValue2 fresh;
    EXPECT_EQ(fresh.Integer(0), 42);
    EXPECT_TRUE(fresh.Boolean(0)); // writing an integer sets Vbool
    EXPECT_TRUE(fresh.DailyTipPrompt());
}

// Load turns the decimal counts stored under keys 6 and 7 into format strings: 0 gives "0.", 2
// gives "0.00" and 4 gives "0.0000". The global is reset at the end so later tests start from
// defaults.
TEST_P(SettingsTest, DisplaySettingsFollowTheStoredDecimalsAndCaptions) {
    DisplaySettings.Load();
    EXPECT_EQ(DisplaySettings.QtyFormat, "0.");
    EXPECT_EQ(DisplaySettings.PriceFormat, "0.00");
    EXPECT_EQ(DisplaySettings.NameCaption, "品名");
    EXPECT_TRUE(DisplaySettings.AllowDuplicateLines);
    TKeyValue::SetValue(6, 2);
    TKeyValue::SetValue(7, 4);
    TKeyValue::SetValue(11, "型号");
    TKeyValue::SetValue(15, 2);
    DisplaySettings.Load();
    EXPECT_EQ(DisplaySettings.QtyFormat, "0.00");
    EXPECT_EQ(DisplaySettings.PriceFormat, "0.0000");
    EXPECT_EQ(DisplaySettings.SpecCaption, "型号");
    EXPECT_EQ(DisplaySettings.NegativeStockControl, 2);
    DisplaySettings = TDisplaySettings{};
}

// With the options table emptied, SetCount(6) inserts keys 1 to 6 with empty lists. SetList with
// false changes only the in-memory list, so a new TOptions reads it as empty until SaveAll writes
// it. Lists split into lines on CR LF. An index beyond the count reads empty, and a smaller count
// leaves the table at six rows.
TEST_P(SettingsTest, PickListCountGrowsTheTableWithEmptyLists) {
    Database.Execute("delete from options");
    PickListSet.SetCount(6);
    EXPECT_EQ(PickListSet.Count(), 6);
    SharedSet.Open("select [Key], [List] from options order by [Key]");
    EXPECT_EQ(SharedSet.JoinValues(SharedSet.FieldByName("Key"), ","), "1,2,3,4,5,6");
    PickListSet.SetList(0, "个\r\n件\r\n箱", true);
    PickListSet.SetList(1, "unsaved", false);
    TOptions options;
    EXPECT_EQ(options.GetLines(0), (QStringList{"个", "件", "箱"}));
    EXPECT_EQ(options.GetList(1), "");
    PickListSet.SaveAll();
    TOptions again;
    EXPECT_EQ(again.GetList(1), "unsaved");
    EXPECT_EQ(again.GetList(99), "");
    PickListSet.SetCount(3); // never shrinks
    EXPECT_EQ(PickListSet.Count(), 6);
}

// The first Save inserts because the table was emptied, and the second updates that same row.
// SetUseCount writes the counter separately. Multi-line text survives the round trip. HasName is
// true for the long name and false after changing it to a shorter one.
TEST_P(SettingsTest, CompanySavesInsertsThenUpdatesAndCountsUse) {
    Database.Execute("delete from Company");
    TCompany company;
    company.Id = 1;
    company.CompanyName = "广州市天河区示范贸易有限公司";
    company.Profile = "多行\r\n简介";
    company.Updated = true;
    company.Save();
    company.Tel = "020-12345678";
    company.Save();
    company.SetUseCount(5);
    TCompany loaded;
    loaded.Load();
    EXPECT_EQ(loaded.CompanyName, company.CompanyName);
    EXPECT_EQ(loaded.Tel, "020-12345678");
    EXPECT_EQ(loaded.Profile, "多行\r\n简介");
    EXPECT_EQ(loaded.UseCount, 5);
    EXPECT_TRUE(loaded.Updated);
    EXPECT_TRUE(loaded.HasName());
    loaded.CompanyName = "短名公司";
    EXPECT_FALSE(loaded.HasName());
}

// A code is the prefix, yymm and a four-digit serial one above the largest serial for that prefix
// and month. CG with 0001 stored gives 0002, XS with 0005 gives 0006, and the CG9912 row from
// another month is ignored. NewId returns the highest Id plus one, here 4.
TEST_P(SettingsTest, CodesCountPerPrefixAndMonth) {
    const QString head = ThisMonth("CG");
    EXPECT_EQ(NewCode("CG", "buy"), head + "0001");
    InsertBuy(1, head + "0001");
    InsertBuy(2, "CG99120007"); // another month
    InsertBuy(3, ThisMonth("XS") + "0005");
    EXPECT_EQ(NewCode("CG", "buy"), head + "0002");
    EXPECT_EQ(NewCode("XS", "buy"), ThisMonth("XS") + "0006");
    EXPECT_EQ(NewId("buy"), 4);
}

// At 9999 the serial grows to five digits. The code after 10000 is 10001, so the largest serial is
// found by number: compared as text, 9999 would sort above 10000.
TEST_P(SettingsTest, SerialAboveNineThousandNineHundredNinetyNineKeepsCounting) {
    const QString head = ThisMonth("CG");
    InsertBuy(1, head + "9999");
    const QString next = NewCode("CG", "buy");
    EXPECT_EQ(next, head + "10000");
    InsertBuy(2, next);
    EXPECT_EQ(NewCode("CG", "buy"), head + "10001");
}

// Each thread opens its own connection and repeats fifteen times: read a new id and code, then
// insert the row inside a transaction. The pause between reading and inserting gives the other
// thread time to read the same values if nothing serialises them. Exceptions are stored per thread
// instead of crossing the thread boundary. The test expects no failures, 30 codes and no
// duplicates.
TEST_P(SettingsTest, TwoWorkstationsSavingAtOnceNeverGetTheSameCode) {
    const QString connection = ConnectionString();
    constexpr int perWorkstation = 15;
    QStringList codes[2];
    QString failures[2];
    auto workstation = [&](int n) {
        TDatabase db;
        if (!db.Connect(connection)) {
            failures[n] = "connect failed";
            return;
        }
        try {
            for (int i = 0; i < perWorkstation; ++i) {
                TransactionGuard tx(db);
                const int id = NewId("buy", "Id", db);
                const QString code = NewCode("CG", "buy", db);
                QThread::msleep(2); // widen the window between reading and writing
                InsertBuy(id, code, db);
                tx.commit();
                codes[n] << code;
            }
        } catch (const Exception& e) {
            failures[n] = e.Message();
        }
    };
    std::unique_ptr<QThread> threads[2] = {std::unique_ptr<QThread>(QThread::create(workstation, 0)),
                                           std::unique_ptr<QThread>(QThread::create(workstation, 1))};
    // All threads are started before any wait, so the two workstations run at the same time.
    for (auto& t : threads) t->start();
    for (auto& t : threads) t->wait();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    const QStringList all = codes[0] + codes[1];
    EXPECT_EQ(all.size(), 2 * perWorkstation);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
}

// Covers zeros inside a number, the ten-thousand and hundred-million groups, whole amounts with
// their closing suffix, and amounts with only jiao or fen. Zero gives an empty string, a negative
// amount gets a prefix, and 1e16 throws.
TEST(MoneyInCapitals, WritesAmountsAsOnACheque) {
    const std::pair<double, const char*> cases[] = {
        {1, "壹元整"},
        {100, "壹佰元整"},
        {1001, "壹仟零壹元整"},
        {10.05, "壹拾元零伍分"},
        {1234.56, "壹仟贰佰叁拾肆元伍角陆分"},
        {100010000, "壹亿零壹万元整"},
        {0.5, "伍角"},
        {0, ""},
        {100000, "壹拾万元整"},
        {20.1, "贰拾元壹角"},
        {-20.1, "负贰拾元壹角"},
        {0.07, "柒分"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyInCapitals(amount).toStdString(), text) << amount;
    EXPECT_THROW(MoneyInCapitals(1e16), Exception);
}

// FirstDayOfMonth must give midnight on day 1 of the current month.
TEST(Routines, DateTextAndFirstDayOfMonth) {
    EXPECT_EQ(DateText(QDate(2013, 9, 3)), "2013-09-03");
    const QDateTime first = FirstDayOfMonth();
    EXPECT_EQ(first.date().day(), 1);
    EXPECT_EQ(first.date().month(), QDate::currentDate().month());
    EXPECT_EQ(first.time(), QTime(0, 0));
}
