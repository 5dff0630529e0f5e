/*
 * Checks transfer and stock count documents end to end: saving and loading through TMoveBill and
 * TRegulateBill, their validation messages, and rollback of refused or failing saves. It also
 * covers how their line sets price and count a goods item, and how the header lists filter. The
 * fixture adds employee 1, size 1 and two goods items, RED at moving average and BLUE first in
 * first out. Transfer and Count build one-line documents of RED, colour 红, size 40, on Day2, which
 * each test adjusts, and TearDown removes any negative-stock view a test installed.
 */
#include "StockFixture.h"

#include "core/Errors.h"
#include "core/TKeyValue.h"
#include "documents/DocumentStockCheck.h"
#include "stock/TCostCalc.h"
#include "stock/TMoveBill.h"
#include "stock/TMoveSet.h"
#include "stock/TMovedlSet.h"
#include "stock/TRegulateBill.h"
#include "stock/TRegulatedlSet.h"

#include <gtest/gtest.h>

namespace {

const QDate Day1(2026, 6, 1), Day2(2026, 6, 2);

class StockDocumentsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        if (IsSkipped()) return;
        Database.Execute("insert into employee (Id, Name) values (1, '张三')");
        // Size 1, named 40, backs the size lines the builders add.
        Database.Execute("insert into sizes (Id, Name) values (1, '40')");
        red = AddWare(CostMethod::MovingAverage, "RED");
        blue = AddWare(CostMethod::FirstInFirstOut, "BLUE");
    }
    void TearDown() override {
        // Drops the view hook a test set, so it cannot fire in the next test.
        SetNegativeStockView({});
        StockTest::TearDown();
    }

    // Defaults to a transfer from warehouse 1 into warehouse 2. Line and header amounts are both 5
    // per unit, and the one size line holds the quantity as an integer.
    RMove Transfer(double qty, int from = 1, int to = 2) {
        RMove bill;
        bill.BizDate = QDateTime(Day2, {});
        bill.OutId = from;
        bill.InId = to;
        bill.HandmanId = 1;
        bill.Note = QStringLiteral("调货");
        RMovedl line;
        line.WareId = red;
        line.Color = QStringLiteral("红");
        line.Size = QStringLiteral("40");
        line.Qty = qty;
        line.Price = 5;
        line.Fund = 5 * qty;
        line.Sizes.append({0, 1, int(qty)});
        bill.Details << line;
        bill.Fund = 5 * qty;
        return bill;
    }

    // The line quantity is counted minus book: Count(8, 10) gives -2 and an amount of -10 at price
    // 5. The size line repeats the difference, the book quantity and the counted quantity.
    RRegulate Count(double counted, double book) {
        RRegulate bill;
        bill.BizDate = QDateTime(Day2, {});
        bill.HouseId = 1;
        bill.HandmanId = 1;
        RRegulatedl line;
        line.WareId = red;
        line.Color = QStringLiteral("红");
        line.Size = QStringLiteral("40");
        line.BookQty = book;
        line.ReguQty = counted;
        line.Qty = counted - book;
        line.Price = 5;
        line.Fund = 5 * (counted - book);
        line.Sizes.append({0, 1, int(counted - book), int(book), int(counted)});
        bill.Details << line;
        return bill;
    }

    int red = 0, blue = 0;
};

TEST_P(StockDocumentsTest, TransferSavesLoadsAndKeepsItsNumberAndTimeWhenEdited) {
    Buy(Day1, 1, red, 10, 5, 1, "红", "40");
    RMove bill = Transfer(4);
    QString message;
    ASSERT_TRUE(TMoveBill::Save(bill, message)) << message.toStdString();
    // A new transfer gets a code starting with DB.
    EXPECT_TRUE(bill.Code.startsWith("DB"));
    const QString code = bill.Code;
    const QDateTime billTime = bill.BillTime;

    RMove edited = bill;
    edited.Note = QStringLiteral("改了备注");
    edited.Code = QStringLiteral("XX-1");
    // The changed code and bill time must not be stored; the reload still shows the original ones.
    edited.BillTime = billTime.addDays(-3);
    ASSERT_TRUE(TMoveBill::Save(edited, message)) << message.toStdString();

    RMove loaded;
    loaded.Id = bill.Id;
    ASSERT_TRUE(TMoveBill::Load(loaded));
    EXPECT_EQ(loaded.Code, code);
    EXPECT_EQ(loaded.BillTime.toSecsSinceEpoch(), billTime.toSecsSinceEpoch());
    EXPECT_EQ(loaded.Note, QStringLiteral("改了备注"));
    EXPECT_EQ(loaded.OutName, QStringLiteral("仓库1"));
    EXPECT_EQ(loaded.InName, QStringLiteral("仓库2"));
    EXPECT_EQ(loaded.HandmanName, QStringLiteral("张三"));
    ASSERT_EQ(loaded.Details.size(), 1);
    EXPECT_EQ(loaded.Details[0].dlId, bill.Details[0].dlId);
    EXPECT_EQ(loaded.Details[0].WareCode, QStringLiteral("RED"));
    ASSERT_EQ(loaded.Details[0].Sizes.size(), 1);
    EXPECT_EQ(loaded.Details[0].Sizes[0].Qty, 4);
    EXPECT_DOUBLE_EQ(loaded.Fund, 20);

    // The stock follows the saved transfer.
    TCostCalc calc;
    calc.LoadHouse(2, {});
    calc.Calculate(2, red, CostMethod::MovingAverage);
    // Warehouse 2 held nothing before, so the 4 units transferred are its whole balance.
    EXPECT_DOUBLE_EQ(calc.BalanceQty(), 4);
}

TEST_P(StockDocumentsTest, TheStoredHeaderTotalIsTheSumOfTheLinesWhateverTheRecordSays) {
    RMove transfer = Transfer(4); // one line of 20
    // A copy of the line with amount 7.5 makes the lines total 20 + 7.5 = 27.5, while the header
    // claims 0. The count's header value of 99 is likewise replaced by its line's -10.
    transfer.Details << transfer.Details[0];
    transfer.Details[1].Fund = 7.5;
    transfer.Fund = 0;
    RRegulate count = Count(8, 10); // one line of -10
    count.Fund = 99;
    QString message;
    ASSERT_TRUE(TMoveBill::Save(transfer, message)) << message.toStdString();
    ASSERT_TRUE(TRegulateBill::Save(count, message)) << message.toStdString();
    // The transfer header stores its total as WareFund, and the count header as Fund.
    EXPECT_DOUBLE_EQ(Scalar("select WareFund from move").toDouble(), 27.5);
    EXPECT_DOUBLE_EQ(Scalar("select Fund from regulate").toDouble(), -10);
}

TEST_P(StockDocumentsTest, StockCountKeepsBookAndCountedQuantitiesOfItsSizeLines) {
    RRegulate bill = Count(8, 10);
    QString message;
    ASSERT_TRUE(TRegulateBill::Save(bill, message)) << message.toStdString();
    // A new count gets a code starting with PD.
    EXPECT_TRUE(bill.Code.startsWith("PD"));
    RRegulate loaded;
    loaded.Id = bill.Id;
    ASSERT_TRUE(TRegulateBill::Load(loaded));
    ASSERT_EQ(loaded.Details.size(), 1);
    EXPECT_EQ(*loaded.Details[0].BookQty, 10);
    EXPECT_EQ(*loaded.Details[0].ReguQty, 8);
    EXPECT_EQ(*loaded.Details[0].Qty, -2);
    ASSERT_EQ(loaded.Details[0].Sizes.size(), 1);
    const RRegudlSize size = loaded.Details[0].Sizes[0];
    EXPECT_EQ(size.Qty, -2);
    EXPECT_EQ(size.BookQty, 10);
    EXPECT_EQ(size.ReguQty, 8);

    // Editing the size line updates its book and counted quantities too.
    loaded.Details[0].Sizes[0].ReguQty = 9;
    loaded.Details[0].Sizes[0].Qty = -1;
    ASSERT_TRUE(TRegulateBill::Save(loaded, message)) << message.toStdString();
    // The edit updates the single size row in place rather than adding a second one.
    EXPECT_EQ(Scalar("select ReguQty from regulatedlsizes").toInt(), 9);
    EXPECT_EQ(Scalar("select count(*) from regulatedlsizes").toInt(), 1);
}

// Each case returns what Validate gives. Messages start with a line break, and an empty string
// means the document passes.
TEST_P(StockDocumentsTest, ChecksBeforeSavingGiveTheWindowsMessages) {
    struct Case {
        const char* what;
        std::function<QString()> validate;
        QString expected;
    } cases[] = {
        {"missing fields",
         [&] {
             RMove b = Transfer(1);
             b.OutId.reset();
             b.HandmanId.reset();
             return TMoveBill::Validate(b, true);
         },
         QStringLiteral("\r\n必须填写以下项目: 调出仓库, 经手人")},
        {"same warehouse", [&] { return TMoveBill::Validate(Transfer(1, 1, 1), true); },
         QStringLiteral("\r\n调入与调出不能是同一个仓库")},
        {"transfer quantity 0", [&] { return TMoveBill::Validate(Transfer(0), true); },
         QStringLiteral("\r\n明细第 1 行数量必须大于0")},
        {"count of 0", [&] { return TRegulateBill::Validate(Count(0, 10), true); }, QString()},
        {"no lines",
         [&] {
             RRegulate b = Count(1, 1);
             b.Details.clear();
             return TRegulateBill::Validate(b, true);
         },
         QStringLiteral("\r\n明细不能为空,至少需要添加一条记录")},
        {"repeated goods",
         [&] {
             RMove b = Transfer(1);
             b.Details << b.Details[0];
             // The two calls differ only in the second argument: with false the duplicate is
             // reported, with true the document passes.
             return TMoveBill::Validate(b, false) + u'|' + TMoveBill::Validate(b, true);
         },
         QStringLiteral("\r\n明细第 1 行与第 2 行的记录重复|")},
        {"one item in two colours and sizes",
         [&] {
             RMove b = Transfer(1);
             b.Details << b.Details[0];
             b.Details[1].Color = QStringLiteral("黑");
             RRegulate c = Count(1, 1);
             c.Details << c.Details[0];
             c.Details[1].Size = QStringLiteral("XL");
             // The same goods item in another colour, or in another size, is not a duplicate.
             return TMoveBill::Validate(b, false) + u'|' + TRegulateBill::Validate(c, false);
         },
         QStringLiteral("|")},
        {"another preparer",
         [&] {
             RRegulate b = Count(1, 1);
             // An existing document (Id 7) prepared by someone else is refused.
             b.Id = 7;
             b.Billman = QStringLiteral("lisi");
             return TRegulateBill::Validate(b, true);
         },
         QStringLiteral("\r\n不能改变该单据,因为您不是该单据的编制人.")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.validate(), c.expected) << c.what;
}

// A counted quantity is what lies on the shelf: never below 0. A transfer or count beyond the
// bounds of its columns is refused like every document.
TEST_P(StockDocumentsTest, NegativeCountedAndOutOfBoundsQuantitiesAreRefused) {
    QString message;
    RRegulate count = Count(-5, 1);
    EXPECT_FALSE(TRegulateBill::Save(count, message));
    EXPECT_EQ(message, QStringLiteral("\r\n明细第 1 行的盘点数量 -5 不能为负数"));
    // 2e9 is beyond the 1e9 bound that the message states.
    RMove transfer = Transfer(2e9);
    EXPECT_FALSE(TMoveBill::Save(transfer, message));
    EXPECT_EQ(message, QStringLiteral("\r\n明细第 1 行的数量 2000000000 超出范围,数量须小于 1000000000"));
    // Neither refused document left a row.
    EXPECT_EQ(Scalar("select count(*) from regulate").toInt() + Scalar("select count(*) from move").toInt(), 0);
    count = Count(0, 1);
    // A counted quantity of 0 is not negative, so the count saves.
    EXPECT_TRUE(TRegulateBill::Save(count, message)) << message.toStdString();
}

TEST_P(StockDocumentsTest, TransferBeyondTheIssuingStockIsRefusedWithNegativeStockForbidden) {
    Buy(Day1, 1, red, 3, 5);
    // Sets key 15 to 2 before the save; the view hook below must then see a refusal.
    TKeyValue::SetValue(15, 2);
    double shownQty = 0;
    SetNegativeStockView([&](TStockCheckSet& rows, bool refused) {
        EXPECT_TRUE(refused);
        // The stock shown is 3 on hand minus 5 transferred, which is -2.
        shownQty = rows.StockQtyFld->AsFloat();
    });
    RMove bill = Transfer(5);
    bill.BizDate = QDateTime(QDate::currentDate(), {});
    QString message;
    EXPECT_FALSE(TMoveBill::Save(bill, message));
    EXPECT_DOUBLE_EQ(shownQty, -2);
    EXPECT_EQ(Scalar("select count(*) from move").toInt(), 0);
    // A refused new transfer keeps Id 0.
    EXPECT_EQ(bill.Id, 0);
}

// A refused check or a failing statement leaves nothing of a new document and nothing changed of
// a saved one, for both kinds.
TEST_P(StockDocumentsTest, RefusedOrFailingSavesRollEverythingBack) {
    // Bill is the service type named by the passed object, so the same steps run for transfers and
    // for counts.
    auto check = [&](auto bill, auto& service, const QString& header, const QString& lines, const QString& sizes) {
        using Bill = std::decay_t<decltype(service)>;
        QString message;
        auto count = [&] {
            return Scalar("select count(*) from " + header).toInt() + Scalar("select count(*) from " + lines).toInt() +
                   Scalar("select count(*) from " + sizes).toInt();
        };
        // A third argument that returns false refuses the save; nothing of the new document may
        // remain, and its Id stays 0.
        EXPECT_FALSE(Bill::Save(bill, message, [](const auto&) { return false; }));
        EXPECT_EQ(bill.Id, 0);
        EXPECT_EQ(count(), 0);
        // A real save writes one header, one line and one size row, 3 rows in all.
        ASSERT_TRUE(Bill::Save(bill, message));
        auto edited = bill;
        edited.Note = QStringLiteral("改了");
        edited.Details[0].WareId = 999; // no such goods item
        // A line pointing at goods item 999 fails in the database during the save. After that, the
        // 3 rows and the old note remain, and no transaction is left open.
        EXPECT_THROW(Bill::Save(edited, message), EDatabaseError);
        EXPECT_EQ(count(), 3);
        EXPECT_EQ(Scalar("select count(*) from " + header + " where [Note]='改了'").toInt(), 0);
        EXPECT_FALSE(Database.InTransaction());
    };
    TMoveBill move;
    TRegulateBill regulate;
    check(Transfer(2), move, "move", "movedl", "movedlsizes");
    check(Count(8, 10), regulate, "regulate", "regulatedl", "regulatedlsizes");
}

TEST_P(StockDocumentsTest, TransferLinePriceIsTheIssuingWarehousesUnitCost) {
    Buy(Day1, 1, red, 10, 5);
    Buy(Day1, 1, red, 10, 8);
    TMovedlSet lines;
    // Warehouse 1 holds 10 at 5 and 10 at 8, so the unit cost offered as price is 130 / 20 = 6.5.
    ASSERT_TRUE(lines.AddWare(red, 1));
    EXPECT_EQ(lines.WareCodeFld->AsString(), QStringLiteral("RED"));
    EXPECT_DOUBLE_EQ(lines.PriceFld->AsFloat(), 6.5);
    lines.QtyFld->SetAsFloat(3);
    lines.ComputeLine();
    // ComputeLine sets the amount to 3 × 6.5.
    EXPECT_DOUBLE_EQ(lines.FundFld->AsFloat(), 19.5);
    // An unknown goods item is refused and adds no row, as the single row below shows.
    EXPECT_FALSE(lines.AddWare(999, 1));
    const RMovedls rows = lines.AsDatas();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(*rows[0].Fund, 19.5);
}

TEST_P(StockDocumentsTest, CountLineTakesTheBookQuantityOfItsColourAndSize) {
    Buy(Day1, 1, red, 10, 5, 1, "红", "40");
    // The 6 units in 蓝 are another colour and do not enter the book quantity of 红, size 40.
    Buy(Day1, 1, red, 6, 5, 1, "蓝", "40");
    TRegulatedlSet lines;
    ASSERT_TRUE(lines.AddWare(red, 1));
    lines.ColorFld->SetAsString("红");
    lines.SizeFld->SetAsString("40");
    lines.ReguQtyFld->SetAsFloat(8);
    // With 0 as the last argument: book 10, counted 8, difference -2 at 5, amount -10.
    lines.ComputeLine(1, Day2, 0);
    EXPECT_DOUBLE_EQ(lines.BookQtyFld->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(lines.QtyFld->AsFloat(), -2);
    EXPECT_DOUBLE_EQ(lines.FundFld->AsFloat(), -10);

    // A saved count being edited does not count its own lines in the book quantity.
    RRegulate saved = Count(8, 10);
    // Without size lines, the saved count still records its -2 on the line.
    saved.Details[0].Sizes.clear();
    QString message;
    ASSERT_TRUE(TRegulateBill::Save(saved, message));
    lines.ComputeLine(1, Day2, saved.Id);
    EXPECT_DOUBLE_EQ(lines.BookQtyFld->AsFloat(), 10);
    lines.ComputeLine(1, Day2, 0); // another count on the same day sees it
    // Without the exclusion, the saved count's -2 brings the book quantity down to 8.
    EXPECT_DOUBLE_EQ(lines.BookQtyFld->AsFloat(), 8);
}

TEST_P(StockDocumentsTest, HeaderListsBindTheirTextConditions) {
    QString message;
    RMove first = Transfer(1), second = Transfer(2, 2, 1);
    // The apostrophe checks that the note condition is bound as a value; the filter on O'Brien
    // must find this transfer only.
    second.Note = QStringLiteral("O'Brien 的货");
    ASSERT_TRUE(TMoveBill::Save(first, message));
    ASSERT_TRUE(TMoveBill::Save(second, message));
    TMoveSet moves;
    EXPECT_EQ(moves.Open(), 2);
    moves.Condition().NoteXFld->SetAsString("O'Brien");
    EXPECT_EQ(moves.Open(), 1);
    // The matching transfer goes out of warehouse 2.
    EXPECT_EQ(moves.FieldByName("OutHouseName")->AsString(), QStringLiteral("仓库2"));
    moves.Condition().Reset();
    moves.Condition().OutHouseIdFld->SetAsInteger(1);
    moves.Condition().WareCodeFld->SetAsString("RE");
    // Out of warehouse 1 with a goods code matching RE, so only the first transfer qualifies.
    EXPECT_EQ(moves.Open(), 1);

    RRegulate count = Count(8, 10);
    ASSERT_TRUE(TRegulateBill::Save(count, message));
    TRegulateSet counts;
    counts.Condition().HouseIdFld->SetAsInteger(1);
    // Code PD matches the count saved above; warehouse 2 then matches none.
    counts.Condition().BillCodeFld->SetAsString("PD");
    EXPECT_EQ(counts.Open(), 1);
    EXPECT_EQ(counts.FieldByName("HandmanName")->AsString(), QStringLiteral("张三"));
    counts.Condition().HouseIdFld->SetAsInteger(2);
    EXPECT_EQ(counts.Open(), 0);
}

} // namespace

INSTANTIATE_DB_TEST(StockDocumentsTest);
