// The checks a purchase or sale passes before any caller may save it: required fields in the
// window's order, then the rate, the lines, their quantities and repeated goods items.

#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a document that passes: type, partner, warehouse, currency, rate 1 and two lines for
// goods 1 and 2 with quantity 1. The person field differs by kind and is added by Purchase and
// Sale.
template <class Bill> Bill Complete() {
    Bill bill;
    bill.TypeId = 1;
    bill.ClientId = 1;
    bill.HouseId = 1;
    bill.BizhongId = 1;
    bill.BizhongRate = 1;
    for (int ware : {1, 2}) {
        typename decltype(bill.Details)::value_type line;
        line.WareId = ware;
        line.Qty = 1;
        bill.Details << line;
    }
    return bill;
}

RBuy Purchase() {
    RBuy bill = Complete<RBuy>();
    bill.BuymanId = 1;
    return bill;
}

RSale Sale() {
    RSale bill = Complete<RSale>();
    bill.SalemanId = 1;
    return bill;
}

// Each case edits a fresh complete purchase and a fresh complete sale; an empty expected message
// means the document passes.
struct ValidationCase {
    const char* name;
    std::function<void(RBuy&)> buy;
    std::function<void(RSale&)> sale;
    QString buyMessage, saleMessage;
};

TEST(TradeValidation, EachKindSaysWhatIsMissingOrWrong) {
    const ValidationCase cases[] = {
        {"complete", [](RBuy&) {}, [](RSale&) {}, {}, {}},
        {"all header fields missing", [](RBuy& b) { b = RBuy{}; }, [](RSale& s) { s = RSale{}; },
         QStringLiteral("\r\n必须填写以下项目: 类型, 供货, 仓库, 采购, 币种"),
         QStringLiteral("\r\n必须填写以下项目: 类型, 客户, 仓库, 销售, 币种")},
        // Missing fields come alone, before any finding about the lines.
        {"person missing, no lines",
         [](RBuy& b) {
             b.BuymanId.reset();
             b.Details.clear();
         },
         [](RSale& s) {
             s.SalemanId.reset();
             s.Details.clear();
         },
         QStringLiteral("\r\n必须填写以下项目: 采购"), QStringLiteral("\r\n必须填写以下项目: 销售")},
        {"no currency", [](RBuy& b) { b.BizhongId.reset(); }, [](RSale& s) { s.BizhongId.reset(); },
         QStringLiteral("\r\n必须填写以下项目: 币种"), QStringLiteral("\r\n必须填写以下项目: 币种")},
        {"rate of 0 and no lines",
         [](RBuy& b) {
             // A rate of 0 or below and an empty line list give two findings, the rate first, each
             // starting with its own line break.
             b.BizhongRate = 0;
             b.Details.clear();
         },
         [](RSale& s) {
             s.BizhongRate = -1;
             s.Details.clear();
         },
         QStringLiteral("\r\n汇率必须大于0\r\n明细不能为空,至少需要添加一条记录"),
         QStringLiteral("\r\n汇率必须大于0\r\n明细不能为空,至少需要添加一条记录")},
        {"quantities empty or 0",
         [](RBuy& b) { b.Details[0].Qty.reset(); }, [](RSale& s) { s.Details[1].Qty = 0; },
         QStringLiteral("\r\n明细第 1 行数量必须大于0"), QStringLiteral("\r\n明细第 2 行数量必须大于0")},
        // Repeated goods items are refused whatever the setting, each repeat named with the line it
        // repeats; the same item in another colour or size is another line.
        {"repeated goods",
         [](RBuy& b) {
             b.Details << b.Details[0];
         },
         [](RSale& s) { s.Details[1].WareId = 1; },
         QStringLiteral("\r\n明细第 1 行与第 3 行的记录重复"),
         QStringLiteral("\r\n明细第 1 行与第 2 行的记录重复")},
        {"one item in two colours, one item in two sizes",
         [](RBuy& b) {
             // Same item but another colour, so the lines are not repeats and both kinds pass.
             b.Details[1].WareId = 1;
             b.Details[0].Color = QStringLiteral("红");
             b.Details[1].Color = QStringLiteral("黑");
         },
         [](RSale& s) {
             s.Details[1].WareId = 1;
             s.Details[0].Size = QStringLiteral("M");
             s.Details[1].Size = QStringLiteral("L");
         },
         {}, {}},
        {"the same colour and size twice among others",
         [](RBuy& b) {
             b.Details[0].Color = QStringLiteral("红");
             b.Details[0].Size = QStringLiteral("M");
             b.Details << b.Details[0];
             b.Details.last().Size = QStringLiteral("L");
             b.Details << b.Details[0];
         },
         [](RSale& s) {
             s.Details[1].WareId = 1;
             s.Details[1].Color = QStringLiteral("红");
             s.Details << s.Details[1];
         },
         QStringLiteral("\r\n明细第 1 行与第 4 行的记录重复"), QStringLiteral("\r\n明细第 2 行与第 3 行的记录重复")},
    };
    // Each case starts from freshly built documents, so edits never carry over between cases.
    for (const ValidationCase& c : cases) {
        RBuy buy = Purchase();
        c.buy(buy);
        EXPECT_EQ(TBuyBill::Validate(buy), c.buyMessage) << c.name;
        RSale sale = Sale();
        c.sale(sale);
        EXPECT_EQ(TSaleBill::Validate(sale), c.saleMessage) << c.name;
    }
}

// However many lines repeat each other or lack a quantity, the refusal names the first few and
// counts the rest; beyond the line limit of a document only the limit is named.
TEST(TradeValidation, ManyBadLinesGiveAShortMessage) {
    struct Case {
        const char* name;
        int lines;
        double qty;
        QString message;
    };
    QString firstRepeats, firstQuantities;
    for (int row = 2; row <= 6; ++row) {
        firstRepeats += QStringLiteral("\r\n明细第 1 行与第 %1 行的记录重复").arg(row);
        firstQuantities += QStringLiteral("\r\n明细第 %1 行数量必须大于0").arg(row - 1);
    }
    const Case cases[] = {
        {"ten thousand identical lines", 10000, 1, firstRepeats + QStringLiteral("\r\n……另有 9994 处同样的问题")},
        {"ten thousand identical lines without quantity", 10000, 0,
         firstQuantities + QStringLiteral("\r\n……另有 9995 处同样的问题") + firstRepeats +
             QStringLiteral("\r\n……另有 9994 处同样的问题")},
        {"one line beyond the limit", 10001, 1,
         QStringLiteral("\r\n明细有 10001 行,一张单据最多 10000 行,请分成几张单据")},
        {"a hundred thousand lines", 100000, 0,
         QStringLiteral("\r\n明细有 100000 行,一张单据最多 10000 行,请分成几张单据")},
    };
    for (const Case& c : cases) {
        RBuy buy = Purchase();
        RBuydl line = buy.Details[0];
        line.Qty = c.qty;
        // fill resizes the list to the case's count, putting a copy of the line in every place.
        buy.Details.fill(line, c.lines);
        EXPECT_EQ(TBuyBill::Validate(buy), c.message) << c.name;
    }
}

} // namespace
