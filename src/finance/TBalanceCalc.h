#pragma once
// Every customer's (supplier's) balance at the end of a day, recomputed from the documents of
// every approval state: sales (purchases) signed by their type, less what was paid on the spot,
// plus other receivables (payables), less receipts (payments) with their discounts; advances
// are kept apart. One grouped read for all partners, then Fetch answers from memory.

#include "TFinanceSide.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <optional>

struct TPartnerBalance {
    double Prefund = 0;    // advances, to the cent
    double Receivable = 0; // before advances (the payable on the supplier side), to the cent
    double Balance = 0;    // Receivable - Prefund
};

class TBalanceCalc {
public:
    explicit TBalanceCalc(TSide side) : m_side(side) {}
    // Reads the sums up to and including the day; an invalid date means today (server clock).
    // Given a partner, reads that partner's alone (a ledger's opening balance).
    void Calc(const QDate& date, std::optional<int> partnerId = {});
    // The balances at the end of two days (earlier before later) in one read: a summary's
    // opening and closing. Both calcs must be of the same side.
    static void CalcTwo(TBalanceCalc& earlier, const QDate& earlierDate, TBalanceCalc& later, const QDate& laterDate);
    // The partner's figures; zeros for one without documents.
    TPartnerBalance Fetch(int partnerId) const;
    // The partners with any document up to the day, in key order.
    QList<int> Partners() const;

private:
    struct TSums {
        double advance = 0, receivable = 0;
    };
    TSide m_side;
    QHash<int, TSums> m_sums;
};

class TShldinBalanceCalc : public TBalanceCalc {
public:
    TShldinBalanceCalc() : TBalanceCalc(TSide::Receivable) {}
};

class TShldoutBalanceCalc : public TBalanceCalc {
public:
    TShldoutBalanceCalc() : TBalanceCalc(TSide::Payable) {}
};
