#pragma once
// How one sale (purchase) document was settled (收款过程 / 付款过程): its own on-the-spot
// payment when it names an account, then every receipt (payment) line that names it, signed by
// that settlement's direction, by date and Id. Amounts in the document's currency.

#include "TFinanceSide.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct TTrailRow {
    QDateTime Recdate;
    QString BillCode, Recbank, Handman;
    double Recfund = 0, Disfund = 0;
    int BillType = 0; // the sale (purchase) itself, or the receipt (payment)
    int BillId = 0;
};

class TSettlementTrail {
public:
    explicit TSettlementTrail(TSide side) : m_side(side) {}
    QList<TTrailRow> Query(int documentId) const;

private:
    TSide m_side;
};
