#pragma once
// What purchase and sale documents share beyond every document's header and goods line: the
// partner, warehouse, type, currency and amounts. The kinds add their person, partner name and
// lines (RBuy, RSale).

#include "documents/DocumentRecords.h"

struct TTradeHeader : TDocumentHeader {
    std::optional<int> HouseId;
    std::optional<int> ClientId; // supplier of a purchase, customer of a sale
    std::optional<int> TypeId;
    std::optional<int> BizhongId;
    std::optional<int> RecpBankId;
    QString HouseName, TypeName, BizhongName, RecpBankName; // display only
    double ShldFund = 0;  // local currency
    double RecpFund = 0;  // local currency
    double ShldFund1 = 0; // document currency
    double RecpFund1 = 0; // document currency
    int TaxRate = 0;
    double BizhongRate = 0;
};

struct TTradeLine : TGoodsLine {
    std::optional<double> Price1; // document currency
    std::optional<double> Fund1;  // document currency, not stored
};

// Header values of the insert and update statements but Code, BillTime, Billman and Id; the
// person (buyer, salesman) goes under its column name.
TDBParameters TradeHeaderValues(const TTradeHeader& header, const QString& personColumn,
                                const std::optional<int>& personId);
// Copies the stored header columns and the joined names but the kind's person and partner.
void ReadTradeHeader(TTradeHeader& header, const QSqlRecord& row);

// Line values of the insert and update statements but MastId and dlId.
TDBParameters TradeLineValues(const TTradeLine& line);
// Copies a stored line with its goods columns; Fund1 is Qty x Price1 in the money format.
void ReadTradeLine(TTradeLine& line, const QSqlRecord& row);
