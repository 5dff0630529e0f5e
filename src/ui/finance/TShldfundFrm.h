#pragma once
// "应收账款" / "应付账款": one customer's (supplier's) account for a period chosen as "本周",
// "本月" or "上月": the balance before it, at its end and today, and its trade, money, advances
// and other documents. "对账" opens the partner's ledger for the period.

#include "ui/base/TaFrm.h"
#include "ui/finance/FinanceWindows.h"

#include "finance/TFinanceSide.h"

#include <QDate>

class QComboBox;
class QLabel;
class QPushButton;

template <TSide S> class TShldfundFrm : public TaFrm {
public:
    TShldfundFrm(QWidget* owner, int partnerId, const QString& partnerName, TShowBill showBill);
    // Shows a new window for the partner; it frees itself when closed.
    static TShldfundFrm* Open(QWidget* owner, int partnerId, const QString& partnerName, TShowBill showBill);

    // The days of a choice (0 "本周" Monday to Sunday, 1 "本月", 2 "上月") around `today`.
    static std::pair<QDate, QDate> PeriodOf(int choice, const QDate& today);
    // Computes the figures of the chosen period.
    void ShowPeriod(int choice);

    QComboBox* cmbPeriod1;
    QLabel *lblPartner1, *lblPeriod1;
    // Opening, closing, today, trade, money, advances, other.
    QLabel *lblBalanceA1, *lblBalance1, *lblToday1, *lblTrade1, *lblMoney1, *lblAdvance1, *lblOther1;
    QPushButton *btnLedger1, *btnClose1;

private:
    int m_partnerId;
    QDate m_first, m_last;
    TShowBill m_showBill;
};

extern template class TShldfundFrm<TSide::Receivable>;
extern template class TShldfundFrm<TSide::Payable>;
