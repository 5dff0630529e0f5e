#pragma once
// Every cash and bank account's balance at the end of a day: its opening balance plus every
// document that moves money through it, in the account's currency and whatever the approval
// state: purchases and sales paid on the spot, receipts, payments, other income, expenses and
// transfers in and out. Discounts move no money. One grouped read for all accounts; Fetch
// answers from memory.

#include <QDate>
#include <QHash>

class TBankFundCalc {
public:
    // Reads the sums up to and including the day; an invalid date: every document, also those
    // dated in the future. Database errors are thrown.
    void Calc(const QDate& date = {});
    // The account's balance, to the ten-thousandth; 0 for an unknown account.
    double Fetch(int bankId) const;

private:
    QHash<int, double> m_sums;
};
