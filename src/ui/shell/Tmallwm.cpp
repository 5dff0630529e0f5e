#include "ui/shell/Tmallwm.h"

#include "ui/trade/TBuyBillwmFrm.h"
#include "ui/trade/TSaleBillwmFrm.h"

Tmallwm::Tmallwm() {
    m_edition = 1;
    Register(QStringLiteral("BuyBillAction1"), [this](QWidget* owner) { BuyBill(owner); });
    Register(QStringLiteral("SaleBillAction1"), [this](QWidget* owner) { SaleBill(owner); });
    RegisterBill(0, [this](QWidget* owner, int id) { return BuyBill(owner, id); });
    RegisterBill(1, [this](QWidget* owner, int id) { return SaleBill(owner, id); });
}

bool Tmallwm::BuyBill(QWidget* owner, int id) { return TBuyBillwmFrm::Open(owner, id); }

bool Tmallwm::SaleBill(QWidget* owner, int id) { return TSaleBillwmFrm::Open(owner, id); }
