#pragma once
// Receipts and payments (RSettlement) and other receivables and payables (RShould) as value
// records. Both sides share the records: a receipt's RecFund and SaleId are a payment's PayFund
// and BuyId, here SettledFund and DocumentId. Amounts without the suffix 1 are in the local
// currency, those with it in the document's currency (BizhongId at BizhongRate).

#include "documents/DocumentRecords.h"

#include <QList>

// One settled sale (purchase) document of a receipt (payment).
struct RSettlementdl {
    int dlId = 0; // below 1 for a line not yet saved
    int MastId = 0;
    int DocumentId = 0;      // SaleId / BuyId
    QString DocumentCode;    // SaleCode / BuyCode, copied from the document
    double dlSettledFund = 0; // dlRecFund / dlPayFund, document currency
    double dlDisFund = 0;     // discount on this document, document currency
    QString dlNote;
    // The settled document as it stands, read with the lines and never written.
    QString Person, DocumentType, BizhongName; // Saleman / Buyman, type name, currency name
    QDateTime DocumentDate;
    std::optional<double> ShldFund; // signed total in its currency
    std::optional<double> RecpFund; // on-the-spot part, unsigned
};
using RSettlementdls = QList<RSettlementdl>;

struct RSettlement : TDocumentHeader {
    std::optional<int> ClientId; // customer / supplier
    QString ClientName;
    double Prefund = 0, OtherFund = 0, SettledFund = 0, DisFund = 0, TotalFund = 0;      // local
    double Prefund1 = 0, OtherFund1 = 0, SettledFund1 = 0, DisFund1 = 0, TotalFund1 = 0; // document currency
    int Sign = 1; // +1 money from the customer (to the supplier), -1 money back
    std::optional<int> BizhongId;
    double BizhongRate = 1;
    std::optional<int> BankId, HandmanId;
    QString BankName, HandmanName;
    RSettlementdls Details;
};
using RReceipt = RSettlement;
using RPayment = RSettlement;

struct RShould : TDocumentHeader {
    std::optional<int> ClientId, ItemId, HandmanId;
    QString ClientName, ItemName, HandmanName;
    double Fund = 0;  // local currency
    int Sign = 1;     // +1 raises the receivable (payable), -1 lowers it
    std::optional<int> BizhongId;
    double BizhongRate = 1;
    double Fund1 = 0; // document currency
};
using RShldin = RShould;
using RShldout = RShould;
