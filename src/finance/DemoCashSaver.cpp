/*
 * Turns the demonstration firm's cash entries into income, expense and bank transfer records. Each
 * record is saved through SaveDemoDocument with the matching bill service, after its amounts are
 * computed by that bill's own rule.
 */
#include "DemoCashSaver.h"

#include "TBnkTransferBill.h"
#include "TMoneyBill.h"

#include "documents/DemoDocumentSaver.h"

std::pair<int, QString> SaveDemoCash(const DemoCash& d) {
    RMoneyDocument bill;
    // The business date is the entry's day at midnight.
    bill.BizDate = QDateTime(d.day, QTime(0, 0));
    bill.ItemId = d.itemId;
    bill.BankId = d.bankId;
    bill.HandmanId = d.handmanId;
    bill.BizhongId = d.bizhongId;
    bill.Fund1 = d.fund1;
    TIncomeBill::ComputeAmounts(bill); // the same for both kinds
    // The income flag alone decides which of the two services saves and approves the record.
    return d.income ? SaveDemoDocument<TIncomeBill>(bill, d.approve) : SaveDemoDocument<TOutlayBill>(bill, d.approve);
}

std::pair<int, QString> SaveDemoBankTransfer(const DemoBankTransfer& d) {
    RBnkTransfer bill;
    bill.BizDate = QDateTime(d.day, QTime(0, 0));
    bill.OutId = d.outId;
    bill.InId = d.inId;
    bill.HandmanId = d.handmanId;
    bill.OutFund = d.outFund;
    bill.InFund = d.inFund;
    bill.Exchange = d.exchange;
    bill.Note = d.note;
    // The transfer's derived amounts are set before the save, as the service computes them.
    TBnkTransferBill::ComputeAmounts(bill);
    return SaveDemoDocument<TBnkTransferBill>(bill, d.approve);
}
