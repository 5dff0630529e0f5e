#pragma once
// What the finance windows of the customer side (receipts, other receivables, receivables)
// and of the supplier side (payments, other payables, payables) show differently: names,
// captions, grid layout keys and report groups. Everything else is one implementation.

#include "finance/TFinanceSide.h"

#include <QStringList>

struct TFinanceWindowSide {
    QString PartnerLabel; // "单位"
    // The receipt (payment) window.
    QString SettleName, SettleTitle;  // "ReceiptBillFrm", "收款单"
    QStringList SettleSigns;          // "收入", "退回" / "支出", "收入"
    QString PrefundLabel;             // "预付款" / "预付"
    int SettleLayout, SettleGroup;    // 51, 13 / 52, 5
    int PickLayout;                   // 249 / 250
    QString OpenDocument;             // "调出销货单" / "调出进货单"
    QString TrailTitle, TrailMenu;    // "收款过程", "查看收款过程..."
    int TrailLayout;                  // 312 / 313
    // Captions of the trail dialog: partner, document code, due, settled, open.
    QStringList TrailLabels;
    int SettleFinderLayout;           // 231 / 229
    // The other receivable (payable) window.
    QString ShouldName, ShouldTitle;  // "ShldinBillFrm", "其他应收"
    int ShouldGroup, ShouldFinderLayout; // 14, 232 / 6, 230
    // The summary and the ledgers.
    QString SummaryTitle, SummaryFrame, LedgerTitle; // "应收账", "应收款汇总", "应收账"
    int SummaryLayout, SummaryGroup;  // 233, 19 / 228, 11
    QString GoodsLedger, Statement;   // "应收明细账", "应收对账单"
    int GoodsLedgerLayout, GoodsLedgerGroup, StatementLayout, StatementGroup;
    QString PartnerVariable;          // "ClientName" / "SupplierName"
    QString SettleEntry, ShouldEntry; // "收款", "应收" / "付款", "应付"
    int BookRight;                    // 30 / 29
    QString PartnerColumn;            // the partner's name in the summary: "ClientName" / "SupplierName"
    // The account window of one partner: its title and the captions of trade, money, advances
    // and other documents of the period ("本期销售", "本期收款", "本期预收", "其他应收").
    QString AccountTitle;
    QStringList AccountLabels;
};

const TFinanceWindowSide& WindowSideOf(TSide side);
