#pragma once
// One customer's (supplier's) ledger between two days, both included: an opening line ("结存",
// dated the day before, with the balance up to it), then one line per document (ByDocument) or
// per goods line of the sales (purchases) and one per other document (ByGoods), in order of
// day, preparation time and raising before settling, each with a running balance rounded to
// the cent at every line. A positive amount goes to InFund, anything else to OutFund.

#include "TFinanceSide.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct TLedgerLine {
    QDate BizDate;
    QString Brief;
    std::optional<double> InFund, OutFund;
    double BalanceFund = 0;
    int BillId = 0;
    int TypeId = -1; // bill type of the document: 1 sale (0 purchase), 6 (7) other, 8 (9) settlement
    QString BillCode, BillNote, HouseName;
    // By goods only: the sale (purchase) line and its goods item.
    std::optional<int> WareId;
    std::optional<double> Qty, Price;
    QString dlNote; // by goods: the type of an on-the-spot line, the item of an other document
    QString WareCode, WareLookId, WareName, WarePartNo, WareBrand, WarePackage, WareUnit, WareBarCode;
    std::optional<double> WareMinQty, WareMaxQty;
};

class TPartnerLedger {
public:
    enum class TDetail { ByDocument, ByGoods };
    TPartnerLedger(TSide side, TDetail detail) : m_side(side), m_detail(detail) {}
    QList<TLedgerLine> Query(int partnerId, const QDate& first, const QDate& last);
    qint64 LostTime = 0; // milliseconds the last Query took

private:
    TSide m_side;
    TDetail m_detail;
};
