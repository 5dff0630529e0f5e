#pragma once
// The receivables (payables) summary: one row per customer (supplier) that passes the filters,
// also one without any movement: the balance before the first day, the six movements of the
// range and the balance at its last day. A value of exactly 0 is left empty. For every row,
//     BalanceFund = BalanceA + trade - returns - money - discounts - advances + other
// up to the per-value rounding. Two grouped reads however many partners there are.

#include "TPeriodCalc.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct TFundRow {
    int ClientId = 0;
    QString ClientName, ClientAddr, ClientTel, ClientTaxId, ClientLinkman;
    std::optional<double> BalanceA;
    std::array<std::optional<double>, KindCount> Period; // by TPeriodKind
    std::optional<double> BalanceFund;
};

struct TFundFilter {
    QString LookId, Name, Tel; // each, when not empty, must be contained in the partner's
};

class TFundSummary {
public:
    explicit TFundSummary(TSide side) : m_side(side) {}
    // Partners in key order. progress(count of partners, rows so far) after every row.
    QList<TFundRow> Query(const TFundFilter& filter, const QDate& first, const QDate& last,
                          const std::function<void(int, int)>& progress = {});
    qint64 LostTime = 0; // milliseconds the last Query took

private:
    TSide m_side;
};
