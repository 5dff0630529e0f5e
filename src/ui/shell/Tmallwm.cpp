/*
 * Builds the foreign-trade facade on top of the shared one. It sets edition 1 and registers the
 * purchase, sale, report, summary and salesman windows under their action names. It also registers
 * the foreign-trade purchase and sale openers under kind codes 0 and 1, so that ShowBill, which
 * the report windows call back into, reopens documents in these windows.
 */
#include "ui/shell/Tmallwm.h"

#include "ui/trade/TBuyBillwmFrm.h"
#include "ui/trade/TBuyReportsFrm.h"
#include "ui/trade/TBuySumFrm.h"
#include "ui/trade/TSaleBillwmFrm.h"
#include "ui/trade/TSaleReportsFrm.h"
#include "ui/trade/TSaleSumFrm.h"
#include "ui/trade/TSalemancutBillFrm.h"

Tmallwm::Tmallwm() {
    m_edition = 1;
    Register(QStringLiteral("BuyBillAction1"), [this](QWidget* owner) { BuyBill(owner); });
    Register(QStringLiteral("SaleBillAction1"), [this](QWidget* owner) { SaleBill(owner); });
    // The report windows open a row's document through this facade.
    Register(QStringLiteral("BuyReportAction1"), [this](QWidget* owner) {
        // A purchase report row goes through ShowBill with kind 0, which reaches the BuyBill
        // opener registered below.
        TBuyReportsFrm::Open(owner, [this](QWidget* o, int id) { return ShowBill(0, o, id); });
    });
    Register(QStringLiteral("SaleReportAction1"), [this](QWidget* owner) {
        TSaleReportsFrm::Open(owner, [this](QWidget* o, int id) { return ShowBill(1, o, id); });
    });
    Register(QStringLiteral("BuySumAction1"), [](QWidget* owner) { TBuySumFrm::Open(owner); });
    Register(QStringLiteral("SaleSumAction1"), [](QWidget* owner) { TSaleSumFrm::Open(owner); });
    Register(QStringLiteral("SalemancutAction1"), [this](QWidget* owner) {
        // The same sale opener (kind 1) serves this window's rows; ShowBill's result is dropped
        // here.
        TSalemancutBillFrm::Open(owner, 0, [this](QWidget* o, int id) { ShowBill(1, o, id); });
    });
    RegisterBill(0, [this](QWidget* owner, int id) { return BuyBill(owner, id); });
    RegisterBill(1, [this](QWidget* owner, int id) { return SaleBill(owner, id); });
}

bool Tmallwm::BuyBill(QWidget* owner, int id) { return TBuyBillwmFrm::Open(owner, id); }

bool Tmallwm::SaleBill(QWidget* owner, int id) { return TSaleBillwmFrm::Open(owner, id); }
