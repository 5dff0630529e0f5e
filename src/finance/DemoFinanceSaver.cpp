/*
 * Turns the demonstration firm's settlements and other receivables or payables into records and
 * saves them through SaveDemoDocument with the matching bill service. The amounts are computed
 * first by that bill's own rule. The customer flag chooses the receipt or payment side.
 */
#include "DemoFinanceSaver.h"

#include "TSettlementBill.h"
#include "TShouldBill.h"

#include "documents/DemoDocumentSaver.h"

std::pair<int, QString> SaveDemoSettlement(const DemoSettlement& d) {
    RSettlement bill;
    bill.BizDate = QDateTime(d.day, QTime(0, 0));
    bill.ClientId = d.partnerId;
    bill.Sign = d.sign;
    bill.BankId = d.bankId;
    bill.HandmanId = d.handmanId;
    bill.BizhongId = d.bizhongId;
    bill.BizhongRate = d.rate;
    bill.Prefund1 = d.prefund1;
    bill.OtherFund1 = d.other1;
    // Each demo line becomes a settlement detail that names the settled document by Id and code,
    // with its settled and discount amounts.
    for (const DemoSettlementLine& l : d.lines)
        bill.Details.append({.DocumentId = l.documentId,
                             .DocumentCode = l.code,
                             .dlSettledFund = l.settled1,
                             .dlDisFund = l.discount1});
    // Customers get a receipt and suppliers a payment. Each side computes its amounts with its own
    // bill class, unlike the shared rule in SaveDemoShould.
    if (d.customer) {
        TReceiptBill::ComputeAmounts(bill);
        return SaveDemoDocument<TReceiptBill>(bill, d.approve);
    }
    TPaymentBill::ComputeAmounts(bill);
    return SaveDemoDocument<TPaymentBill>(bill, d.approve);
}

std::pair<int, QString> SaveDemoShould(const DemoShould& d) {
    RShould bill;
    bill.BizDate = QDateTime(d.day, QTime(0, 0));
    bill.ClientId = d.partnerId;
    bill.ItemId = d.itemId;
    bill.Sign = d.sign;
    bill.HandmanId = d.handmanId;
    bill.BizhongId = d.bizhongId;
    bill.BizhongRate = d.rate;
    bill.Fund1 = d.fund1;
    TShldinBill::ComputeAmounts(bill); // the same for both sides
    return d.customer ? SaveDemoDocument<TShldinBill>(bill, d.approve) : SaveDemoDocument<TShldoutBill>(bill, d.approve);
}
