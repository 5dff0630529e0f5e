/*
 * Holds the two sides as function-local statics built on the first call and returned by reference,
 * so the reference stays valid for the rest of the program. The language initialises each static
 * once, even when several threads call at the same time. Every value set for the receivable side
 * has its counterpart for the payable side, and the header lists them pairwise.
 */
#include "TFinanceSide.h"

#include "core/Rights.h"

const TFinanceSide& SideOf(TSide side) {
    // Designated initialisers must follow the member order of TFinanceSide, or the code does not
    // compile. For customers the bill types are 1 for the sale, 6 for the other receivable and 8
    // for the receipt. Receipts are coded "SK" and other receivables "YS".
    static const TFinanceSide receivable{
        .Partner = QStringLiteral("client"),
        .Trade = QStringLiteral("sale"),
        .TradeType = QStringLiteral("saletype"),
        .TradeLines = QStringLiteral("saledl"),
        .TradePerson = QStringLiteral("SalemanId"),
        .Settle = QStringLiteral("receipt"),
        .SettleLines = QStringLiteral("receiptdl"),
        .Settled = QStringLiteral("RecFund"),
        .LineSettled = QStringLiteral("dlRecFund"),
        .DocumentId = QStringLiteral("SaleId"),
        .DocumentCode = QStringLiteral("SaleCode"),
        .Should = QStringLiteral("fn_shouldin"),
        .ShouldItem = QStringLiteral("fn_shouldin_item"),
        .SettleCodePrefix = QStringLiteral("SK"),
        .ShouldCodePrefix = QStringLiteral("YS"),
        .SettleCreateRight = Right::ReceiptCreate,
        .SettleCheckRight = Right::ReceiptCheck,
        .ShouldCreateRight = Right::ShldinCreate,
        .ShouldCheckRight = Right::ShldinCheck,
        .TradeBillType = 1,
        .ShouldBillType = 6,
        .SettleBillType = 8,
        .SettleBrief = QStringLiteral("收款 "),
        .ShouldBrief = QStringLiteral("应收 "),
    };
    // For suppliers the bill types are 0 for the purchase, 7 for the other payable and 9 for the
    // payment. Payments are coded "FK" and other payables "YF".
    static const TFinanceSide payable{
        .Partner = QStringLiteral("supplier"),
        .Trade = QStringLiteral("buy"),
        .TradeType = QStringLiteral("buytype"),
        .TradeLines = QStringLiteral("buydl"),
        .TradePerson = QStringLiteral("BuymanId"),
        .Settle = QStringLiteral("payment"),
        .SettleLines = QStringLiteral("paymentdl"),
        .Settled = QStringLiteral("PayFund"),
        .LineSettled = QStringLiteral("dlPayFund"),
        .DocumentId = QStringLiteral("BuyId"),
        .DocumentCode = QStringLiteral("BuyCode"),
        .Should = QStringLiteral("fn_shouldout"),
        .ShouldItem = QStringLiteral("fn_shouldout_item"),
        .SettleCodePrefix = QStringLiteral("FK"),
        .ShouldCodePrefix = QStringLiteral("YF"),
        .SettleCreateRight = Right::PaymentCreate,
        .SettleCheckRight = Right::PaymentCheck,
        .ShouldCreateRight = Right::ShldoutCreate,
        .ShouldCheckRight = Right::ShldoutCheck,
        .TradeBillType = 0,
        .ShouldBillType = 7,
        .SettleBillType = 9,
        .SettleBrief = QStringLiteral("付款 "),
        .ShouldBrief = QStringLiteral("应付 "),
    };
    // Any value other than Receivable selects the payable side; with two enumerators that can only
    // be Payable.
    return side == TSide::Receivable ? receivable : payable;
}
