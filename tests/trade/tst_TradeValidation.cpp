// The checks a purchase or sale passes before any caller may save it: required fields in the
// window's order, then the rate, the lines, their quantities and repeated goods items.

#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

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
        // Repeated goods items are refused whatever the setting: both ordered pairs are named.
        {"repeated goods",
         [](RBuy& b) {
             b.Details << b.Details[0];
         },
         [](RSale& s) { s.Details[1].WareId = 1; },
         QStringLiteral("\r\n明细第 1 行与第 3 行的记录重复\r\n明细第 3 行与第 1 行的记录重复"),
         QStringLiteral("\r\n明细第 1 行与第 2 行的记录重复\r\n明细第 2 行与第 1 行的记录重复")},
    };
    for (const ValidationCase& c : cases) {
        RBuy buy = Purchase();
        c.buy(buy);
        EXPECT_EQ(TBuyBill::Validate(buy), c.buyMessage) << c.name;
        RSale sale = Sale();
        c.sale(sale);
        EXPECT_EQ(TSaleBill::Validate(sale), c.saleMessage) << c.name;
    }
}

} // namespace
