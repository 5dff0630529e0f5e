/*
 * Shows one partner's account figures for a chosen period, on either side. The constructor lays
 * out caption and value label pairs, connects the period combo to ShowPeriod and then selects
 * "本月", which computes the first figures. ShowPeriod turns the choice into a first and last day
 * through PeriodOf, keeps them in m_first and m_last, and fills the labels from a balance
 * calculator and a period calculator. The "对账" button passes those stored days to the ledger
 * window.
 */
#include "ui/finance/TShldfundFrm.h"

#include "ui/finance/FinanceWindowSide.h"
#include "ui/finance/TShldBookFrm.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "finance/TBalanceCalc.h"
#include "finance/TPeriodCalc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

template <TSide S>
TShldfundFrm<S>::TShldfundFrm(QWidget* owner, int partnerId, const QString& partnerName, TShowBill showBill)
    : TaFrm(owner), m_partnerId(partnerId), m_showBill(std::move(showBill)) {
    const TFinanceWindowSide& side = WindowSideOf(S);
    setObjectName(QStringLiteral("ShldfundFrm"));
    setWindowTitle(side.AccountTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call adds a caption in column 0 and an empty value label in column 1 of the next row;
    // row is captured by reference, so rows follow the order of the calls.
    auto line = [&](const QString& caption) {
        grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
        auto* value = new QLabel(this);
        grid->addWidget(value, row++, 1);
        return value;
    };
    lblPartner1 = line(QStringLiteral("对方单位:"));
    lblPartner1->setText(partnerName);
    cmbPeriod1 = new QComboBox(this);
    cmbPeriod1->setObjectName(QStringLiteral("cmbPeriod1"));
    cmbPeriod1->addItems({QStringLiteral("本周"), QStringLiteral("本月"), QStringLiteral("上月")});
    grid->addWidget(new QLabel(QStringLiteral("统计时期:"), this), row, 0, Qt::AlignRight);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(cmbPeriod1);
    lblPeriod1 = new QLabel(QStringLiteral("<< 选择时期"), this);
    periodRow->addWidget(lblPeriod1, 1);
    grid->addLayout(periodRow, row++, 1);
    lblBalanceA1 = line(QStringLiteral("期初金额"));
    // The four movement captions come from the side's labels; value gives an empty caption when
    // the list is shorter.
    lblTrade1 = line(side.AccountLabels.value(0));
    lblMoney1 = line(side.AccountLabels.value(1));
    lblAdvance1 = line(side.AccountLabels.value(2));
    lblOther1 = line(side.AccountLabels.value(3));
    lblBalance1 = line(QStringLiteral("期末余额"));
    lblToday1 = line(QStringLiteral("截止今天"));
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnLedger1 = new QPushButton(QStringLiteral("对账"), this);
    btnClose1 = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addWidget(btnLedger1);
    buttons->addWidget(btnClose1);
    layout->addLayout(buttons);

    QObject::connect(cmbPeriod1, &QComboBox::currentIndexChanged, this, [this](int choice) { ShowPeriod(choice); });
    QObject::connect(btnClose1, &QPushButton::clicked, this, &QDialog::reject);
    // An EAbort from opening the ledger is caught and dropped, so the click ends without an error.
    QObject::connect(btnLedger1, &QPushButton::clicked, this, [this] {
        try {
            TShldBookFrm<S>::ShowLedger(this, m_partnerId, m_first, m_last, m_showBill);
        } catch (const EAbort&) {
        }
    });
    // After addItems the index is already 0, so moving to 1 emits currentIndexChanged and runs
    // ShowPeriod(1); this must come after the connection and after every label exists.
    cmbPeriod1->setCurrentIndex(1);
}

template <TSide S>
TShldfundFrm<S>* TShldfundFrm<S>::Open(QWidget* owner, int partnerId, const QString& partnerName, TShowBill showBill) {
    auto* frm = new TShldfundFrm(owner, partnerId, partnerName, std::move(showBill));
    frm->show();
    return frm;
}

template <TSide S> std::pair<QDate, QDate> TShldfundFrm<S>::PeriodOf(int choice, const QDate& today) {
    if (choice == 0) {
        // dayOfWeek counts Monday as 1 and Sunday as 7, so a Wednesday steps back 2 days and a
        // Sunday back 6.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    // Any choice other than 0 and 2 gives the current month. addMonths may clamp the day, as on
    // the 31st, but only the year and month are used.
    const QDate month = choice == 2 ? today.addMonths(-1) : today;
    const QDate first(month.year(), month.month(), 1);
    // One month after the first day, less one day, is the month's last day: the 30th for a 30-day
    // month, the 28th or 29th for February.
    return {first, first.addMonths(1).addDays(-1)};
}

template <TSide S> void TShldfundFrm<S>::ShowPeriod(int choice) {
    std::tie(m_first, m_last) = PeriodOf(choice, QDate::currentDate());
    lblPeriod1->setText(QStringLiteral("%1 至 %2").arg(m_first.toString(Qt::ISODate), m_last.toString(Qt::ISODate)));
    auto money = [](double v) { return FormatFloat(QStringLiteral("0.00"), v); };
    TBalanceCalc balances(S);
    // The opening figure is the balance at the end of the day before the period. One calculator is
    // reused, so each Calc must precede its Fetch.
    balances.Calc(m_first.addDays(-1));
    lblBalanceA1->setText(money(balances.Fetch(m_partnerId).Balance));
    balances.Calc(m_last);
    lblBalance1->setText(money(balances.Fetch(m_partnerId).Balance));
    // An empty date feeds the "截止今天" line.
    balances.Calc({});
    lblToday1->setText(money(balances.Fetch(m_partnerId).Balance));
    TPeriodCalc period(S);
    period.Calc(m_first, m_last);
    const TPeriodSums sums = period.Fetch(m_partnerId);
    // Trade is shown net: trade of 1000 with returns of 200 and discounts of 50 shows 750.00.
    lblTrade1->setText(money(sums[KindTrade] - sums[KindReturn] - sums[KindDiscount]));
    lblMoney1->setText(money(sums[KindMoney]));
    lblAdvance1->setText(money(sums[KindAdvance]));
    lblOther1->setText(money(sums[KindShould]));
}

template class TShldfundFrm<TSide::Receivable>;
template class TShldfundFrm<TSide::Payable>;
