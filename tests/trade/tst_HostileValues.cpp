// Values no firm can mean are refused by the save itself, whoever calls it, with the field named
// and nothing written; one goods item in several colours and sizes is one document.

#include "DocumentKinds.h"
#include "TradeFixture.h"

#include <functional>

using HostileValues = TradeTest;

TEST_P(HostileValues, OutOfBoundsValuesAreRefusedWithTheFieldNamedAndNothingWritten) {
    ForEachKind([this](auto kind) {
        using K = decltype(kind);
        using Record = typename K::Record;
        struct Case {
            const char* name;
            std::function<void(Record&)> change;
            // An empty message means the save must succeed.
            QString message; // empty: saved
        };
        const QList<Case> cases{
            {"at the bounds",
             [](Record& b) {
                 // These are the edge values that are still accepted: the last allowed date, a
                 // zero price and amount, and the smallest rate.
                 b.BizDate = QDateTime(QDate(2100, 12, 31), QTime(0, 0));
                 b.Details[0].Price = 0;
                 b.Details[0].Fund = 0;
                 b.BizhongRate = 0.000001;
             },
             {}},
            {"a quantity of 1e308", [](Record& b) { b.Details[1].Qty = 1e308; },
             QStringLiteral("\r\n明细第 2 行的数量 1e+308 超出范围,数量须小于 1000000000")},
            {"a thirty-digit price",
             [](Record& b) { b.Details[0].Price1 = 123456789012345678901234567890.0; },
             QStringLiteral("\r\n明细第 1 行的原币单价 1.23456789012346e+29 超出范围,单价须小于 1000000000")},
            {"a negative price", [](Record& b) { b.Details[0].Price = -3; },
             QStringLiteral("\r\n明细第 1 行的单价 -3 不能为负数")},
            {"a rate of 1e308", [](Record& b) { b.BizhongRate = 1e308; },
             QStringLiteral("\r\n汇率 1e+308 超出范围,须在 0.000001 至 1000000 之间")},
            {"the year 1", [](Record& b) { b.BizDate = QDateTime(QDate(1, 1, 1), QTime(0, 0)); },
             QStringLiteral("\r\n日期 0001-01-01 超出范围,须在 1900-01-01 至 2100-12-31 之间")},
            {"a total of 1e17", [](Record& b) { b.ShldFund = 1e17; },
             QStringLiteral("\r\n合计 1e+17 超出范围,金额须小于 10000000000000")},
            {"more lines than a document holds",
             [](Record& b) {
                 // The line is copied first, because resizing with a reference to an element of
                 // the same list could read freed memory when the list grows.
                 const auto line = b.Details[0];
                 // One more line than MaxDocumentLines gives 10001 lines, which the message
                 // reports against a limit of 10000.
                 b.Details.resize(MaxDocumentLines + 1, line);
             },
             QStringLiteral("\r\n明细有 10001 行,一张单据最多 10000 行,请分成几张单据")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(K::Name().toStdString() + ": " + c.name);
            // The tables are cleared child first before each case, so the header count below
            // reflects this case alone.
            Database.Execute(QStringLiteral("delete from %1").arg(K::Sizes()));
            Database.Execute(QStringLiteral("delete from %1").arg(K::Lines()));
            Database.Execute(QStringLiteral("delete from %1").arg(K::Header()));
            Record bill = MakeBill<K>(2);
            c.change(bill);
            QString message;
            // Save must return true exactly when no message is expected, and the message must
            // match verbatim, including its leading CRLF.
            EXPECT_EQ(K::Bill::Save(bill, message), c.message.isEmpty());
            EXPECT_EQ(message, c.message);
            EXPECT_EQ(Count(K::Header()), c.message.isEmpty() ? 1 : 0);
        }
    });
}

// The same goods item in two colours, or two sizes, is two lines of one purchase or sale; the
// same colour and size twice is still refused.
TEST_P(HostileValues, OneGoodsItemInSeveralColoursAndSizesIsOneDocument) {
    ForEachKind([this](auto kind) {
        using K = decltype(kind);
        SCOPED_TRACE(K::Name().toStdString());
        auto bill = MakeBill<K>(3);
        // The second line repeats the first line's goods item in another colour, and the third
        // repeats it in another size.
        bill.Details[1].WareId = 1;
        bill.Details[1].Color = QStringLiteral("黑");
        bill.Details[2].WareId = 1;
        bill.Details[2].Size = QStringLiteral("38");
        // Validate returns an empty string when the document is acceptable.
        EXPECT_EQ(K::Bill::Validate(bill), QString());
        QString message;
        ASSERT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();
        bill.Note = QStringLiteral("改备注");
        EXPECT_EQ(K::Bill::Validate(bill), QString());
        EXPECT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();
        bill.Details[2].Size = bill.Details[0].Size;
        EXPECT_EQ(K::Bill::Validate(bill), QStringLiteral("\r\n明细第 1 行与第 3 行的记录重复"));
    });
}

INSTANTIATE_DB_TEST(HostileValues);
