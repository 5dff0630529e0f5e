/*
 * Builds the two tables the facade uses to reach the finance windows. FinanceBillOpeners maps bill
 * types 6 to 12 to functions that open a document window by Id, and FinanceOperations maps menu
 * and icon action names to functions that open a window. Each call builds a new list. The showBill
 * callback is copied into the lambdas whose windows open other documents through the facade, so
 * those windows can call back into it later.
 */
#include "ui/finance/FinanceWindows.h"

#include "ui/finance/TBWCCRateFrm.h"
#include "ui/finance/TBankBookFrm.h"
#include "ui/finance/TBankFundSetFrm.h"
#include "ui/finance/TBnkTransferBillFrm.h"
#include "ui/finance/TMoneyBillFrm.h"
#include "ui/finance/TOutlayListFrm.h"
#include "ui/finance/TProfitReportsFrm.h"
#include "ui/finance/TSettlementBillFrm.h"
#include "ui/finance/TShldBookFrm.h"
#include "ui/finance/TShouldBillFrm.h"

// Each entry wraps the window's static Open. Only types 8 and 9, receipts and payments, are handed
// showBill.
QList<QPair<int, std::function<bool(QWidget*, int)>>> FinanceBillOpeners(const TShowBill& showBill) {
    return {
        {6, [](QWidget* owner, int id) { return TShldinBillFrm::Open(owner, id); }},
        {7, [](QWidget* owner, int id) { return TShldoutBillFrm::Open(owner, id); }},
        {8, [showBill](QWidget* owner, int id) { return TReceiptBillFrm::Open(owner, id, showBill); }},
        {9, [showBill](QWidget* owner, int id) { return TPaymentBillFrm::Open(owner, id, showBill); }},
        {10, [](QWidget* owner, int id) { return TIncomeBillFrm::Open(owner, id); }},
        {11, [](QWidget* owner, int id) { return TOutlayBillFrm::Open(owner, id); }},
        {12, [](QWidget* owner, int id) { return TBnkTransferBillFrm::Open(owner, id); }},
    };
}

QList<QPair<QString, std::function<void(QWidget*)>>> FinanceOperations(const TShowBill& showBill) {
    // bill(type) makes an action that asks the facade for a window of that type with Id 0. For
    // example, "ReceiptBillAction1" calls showBill(8, owner, 0).
    auto bill = [showBill](int type) { return [showBill, type](QWidget* owner) { showBill(type, owner, 0); }; };
    // Ledgers open with -1 in place of a partner or account. For the bank ledger, ShowFor then
    // selects the last account of its list. Profit reports and cost rates open no documents, so
    // they do not get showBill.
    return {
        {QStringLiteral("ShldinBillAction1"), bill(6)},
        {QStringLiteral("ShldoutBillAction1"), bill(7)},
        {QStringLiteral("ReceiptBillAction1"), bill(8)},
        {QStringLiteral("PaymentAction1"), bill(9)},
        {QStringLiteral("IncomeBillAction1"), bill(10)},
        {QStringLiteral("OutlayBillAction1"), bill(11)},
        {QStringLiteral("BnkTransferAction1"), bill(12)},
        {QStringLiteral("ShldinFundAction1"),
         [showBill](QWidget* owner) { TShldinBookFrm::ShowSummary(owner, showBill); }},
        {QStringLiteral("ShldinBookAction1"),
         [showBill](QWidget* owner) { TShldinBookFrm::ShowLedger(owner, -1, {}, {}, showBill); }},
        {QStringLiteral("ShldoutFundAction1"),
         [showBill](QWidget* owner) { TShldoutBookFrm::ShowSummary(owner, showBill); }},
        {QStringLiteral("ShldoutBookAction1"),
         [showBill](QWidget* owner) { TShldoutBookFrm::ShowLedger(owner, -1, {}, {}, showBill); }},
        {QStringLiteral("BankFundAction1"), [showBill](QWidget* owner) { TBankFundSetFrm::ShowNew(owner, showBill); }},
        {QStringLiteral("BankBookAction1"), [showBill](QWidget* owner) { TBankBookFrm::ShowFor(owner, -1, showBill); }},
        {QStringLiteral("OutlayFindAction1"), [showBill](QWidget* owner) { TOutlayListFrm::ShowNew(owner, showBill); }},
        {QStringLiteral("ProfitReportsAction1"), [](QWidget* owner) { TProfitReportsFrm::Show(owner); }},
        {QStringLiteral("BWCCRateAction1"), [](QWidget* owner) { TBWCCRateFrm::Show(owner); }},
    };
}
