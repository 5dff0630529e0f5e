#pragma once
// One cash or bank account's ledger between two days, both included: an opening line ("结存",
// dated the day before, with the balance up to it), then one line per document that moved
// money through the account, in order of day and preparation time, each with the running
// balance to the ten-thousandth. Money in goes to InFund, money out (and a zero amount) to
// OutFund. A transfer within one account gives two lines that cancel.

#include "core/TQyClientDataSet.h"

#include <QDate>

class TBankBook : public TQyClientDataSet {
public:
    TBankBook();
    // Fills the ledger; returns the elapsed milliseconds, also kept in LostTime. Database errors
    // are thrown.
    double Query(int bankId, const QDate& first, const QDate& last);

    TField *BizDateFld, *BriefFld, *InFundFld, *OutFundFld, *BalanceFld, *BillIdFld, *TypeIdFld, *BillCodeFld,
        *BillNoteFld;
};
