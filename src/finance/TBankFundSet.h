#pragma once
// Every cash and bank account with its balance (TBankFundCalc) over all documents, also those
// dated in the future.

#include "core/TQyClientDataSet.h"

class TBankFundSet : public TQyClientDataSet {
public:
    TBankFundSet();
    // Fills one row per account whose name contains the filter text (empty: every account), in
    // key order, calling OnProgress (accounts, rows) after each; returns the elapsed
    // milliseconds, also kept in LostTime. Database errors are thrown.
    double Query(const QString& nameFilter = {});

    TField *BankIdFld, *BankNameFld, *BalanceFundFld;
};
