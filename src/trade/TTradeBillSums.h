#pragma once
// What the purchase and sale lists with one row per document share: the document, partner,
// person and type columns, the amount settled on the spot, the note, and the count, quantity
// and amount of the lines that match the condition.

#include "core/TQuerySet.h"

class TTradeBillSums : public TQuerySet {
public:
    struct TNames {
        QString Partner, PartnerLabel; // "Supplier", "供货商": SupplierId and SupplierName
        QString Person, PersonLabel;   // "Buyman", "采购员": BuymanId and BuymanName
        QString Paid, PaidLabel;       // the header's amount settled on the spot
        int HouseSize;
    };
    explicit TTradeBillSums(const TNames& names);

    TField *IdFld, *CodeFld, *BizDateFld, *PaidFld, *DetailCountFld, *QtyFld, *FundFld;
};
