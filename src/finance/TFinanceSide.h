#pragma once
// Receivables and payables are one implementation: what a customer owes the firm is built from
// sales, receipts and other receivables, what the firm owes a supplier from purchases,
// payments and other payables, by the same rules. A side names the tables, columns, codes,
// rights and captions that differ; everything else is shared.

#include <QString>

enum class TSide { Receivable, Payable };

struct TFinanceSide {
    QString Partner;      // "client" / "supplier"
    QString Trade;        // "sale" / "buy"
    QString TradeType;    // "saletype" / "buytype"
    QString TradeLines;   // "saledl" / "buydl"
    QString TradePerson;  // "SalemanId" / "BuymanId"
    QString Settle;       // "receipt" / "payment"
    QString SettleLines;  // "receiptdl" / "paymentdl"
    QString Settled;      // header total settled: "RecFund" / "PayFund"
    QString LineSettled;  // "dlRecFund" / "dlPayFund"
    QString DocumentId;   // "SaleId" / "BuyId"
    QString DocumentCode; // "SaleCode" / "BuyCode"
    QString Should;       // "fn_shouldin" / "fn_shouldout"
    QString ShouldItem;   // "fn_shouldin_item" / "fn_shouldout_item"
    QString SettleCodePrefix, ShouldCodePrefix;
    int SettleCreateRight, SettleCheckRight, ShouldCreateRight, ShouldCheckRight;
    // Bill type codes of the goods document, the other receivable/payable and the settlement.
    int TradeBillType, ShouldBillType, SettleBillType;
    int SummaryReportGroup; // print templates of the summary: 19 / 11
    QString SettleBrief; // ledger line of money settled: "收款 " / "付款 "
    QString ShouldBrief; // ledger line of an other receivable/payable: "应收 " / "应付 "
};

const TFinanceSide& SideOf(TSide side);
