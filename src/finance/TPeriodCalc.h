#pragma once
// Every customer's (supplier's) movements within a range of days, both included, in six kinds;
// one grouped read for all partners, then Fetch answers from memory. Each value is rounded to
// the cent.

#include "TFinanceSide.h"

#include <QDate>
#include <QHash>
#include <array>

enum TPeriodKind {
    KindTrade = 0,    // sales (purchases), unsigned
    KindReturn = 1,   // returns, unsigned
    KindMoney = 2,    // money received (paid): on the spot and settlements with other money
    KindShould = 3,   // other receivables (payables), signed by their direction
    KindDiscount = 4, // discounts of receipts (payments)
    KindAdvance = 5,  // advances
    KindCount = 6
};

using TPeriodSums = std::array<double, KindCount>;

class TPeriodCalc {
public:
    explicit TPeriodCalc(TSide side) : m_side(side) {}
    void Calc(const QDate& first, const QDate& last);
    // The six values of the partner; zeros for one without movement.
    TPeriodSums Fetch(int partnerId) const;

private:
    TSide m_side;
    QHash<int, TPeriodSums> m_sums;
};

class TShldinPeriodCalc : public TPeriodCalc {
public:
    TShldinPeriodCalc() : TPeriodCalc(TSide::Receivable) {}
};

class TShldoutPeriodCalc : public TPeriodCalc {
public:
    TShldoutPeriodCalc() : TPeriodCalc(TSide::Payable) {}
};
