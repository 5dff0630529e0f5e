#pragma once
// Other income (fn_income), expenses (fn_outlay) and bank transfers (fn_bnktransfer) as value
// records. Fund1 is what enters or leaves the account, in the document's currency; Fund is it in
// the local currency (Fund1 times BizhongRate). A transfer takes OutFund out of OutId and puts
// InFund into InId; only a currency exchange (Exchange) lets the two differ.

#include "documents/DocumentRecords.h"

struct RMoneyDocument : TDocumentHeader {
    std::optional<int> ItemId, BankId, ClientId, HandmanId; // ClientId: a customer, optional
    QString ItemName, BankName, ClientName, HandmanName;
    double Fund = 0, Fund1 = 0;
    std::optional<int> BizhongId;
    double BizhongRate = 1;
};
using RIncome = RMoneyDocument;
using ROutlay = RMoneyDocument;

struct RBnkTransfer : TDocumentHeader {
    std::optional<int> InId, OutId, HandmanId;
    QString InName, OutName, HandmanName;
    double OutFund = 0, InFund = 0;
    bool Exchange = false;
};
