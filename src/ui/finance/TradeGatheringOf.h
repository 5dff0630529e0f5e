/*
 * Maps each side to its gathering set type and its column names, so code templated on the side can
 * limit and read either set the same way.
 */
#pragma once
// The settlement summary of the documents a receipt (payment) settles: sales for customers,
// purchases for suppliers, with the condition fields that differ.

#include "finance/TFinanceSide.h"
#include "trade/TBuyGathering.h"
#include "trade/TSaleGathering.h"

template <TSide S> struct TTradeGatheringOf;

template <> struct TTradeGatheringOf<TSide::Receivable> {
    using Set = TSaleGathering;
    static void Limit(Set& g, int partnerId, int documentId) {
        // Resetting first drops conditions left from an earlier use; a partner or document id of 0
        // or less leaves that condition unset.
        g.Condition().Reset();
        if (partnerId > 0) g.Condition().xClientIdFld->SetValue(partnerId);
        if (documentId > 0) g.Condition().xBillIdFld->SetValue(documentId);
    }
    // Person and Partner return the names of the person and partner columns in the set's data.
    static QString Person() { return QStringLiteral("SalemanName"); }
    static QString Partner() { return QStringLiteral("ClientName"); }
};

template <> struct TTradeGatheringOf<TSide::Payable> {
    using Set = TBuyGathering;
    static void Limit(Set& g, int partnerId, int documentId) {
        g.Condition().Reset();
        if (partnerId > 0) g.Condition().xSupplierIdFld->SetValue(partnerId);
        if (documentId > 0) g.Condition().xBillIdFld->SetValue(documentId);
    }
    static QString Person() { return QStringLiteral("BuymanName"); }
    static QString Partner() { return QStringLiteral("SupplierName"); }
};
