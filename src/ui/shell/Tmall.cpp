/*
 * Keeps two tables: operation names mapped to callables that open a window for an owner widget,
 * and bill kinds mapped to openers that show one document by id. The constructor fills both,
 * covering direct dialogs, master lists guarded by rights, stock bills, stock reports and finance
 * operations. The finance and stock code receive ShowBill as a callback, so a window can open a
 * document of any registered kind through this one table.
 */
#include "ui/shell/Tmall.h"

#include "ui/masterdata/TClientListFrm.h"
#include "ui/shell/TCompanyInfoFrm.h"
#include "ui/masterdata/TDistrictEditFrm.h"
#include "ui/masterdata/TEmpListFrm.h"
#include "ui/masterdata/TInfoListFrm.h"
#include "ui/shell/TOperatorsFrm.h"
#include "ui/tools/TClearDataFrm.h"
#include "ui/tools/TFrmBackup.h"
#include "ui/tools/TOptionSettingFrm.h"
#include "ui/shell/TPasswordChangerFrm.h"
#include "ui/masterdata/TSupplierListFrm.h"
#include "ui/masterdata/TWareCataEditFrm.h"
#include "ui/masterdata/TWareListFrm.h"
#include "ui/stock/TMoveBillFrm.h"
#include "ui/stock/TRegulateBillFrm.h"
#include "ui/stock/StockBillOpener.h"
#include "ui/stock/StockReportWindows.h"
#include "ui/finance/FinanceWindows.h"
#include "core/Rights.h"
#include "core/TCompany.h"
#include "core/TOperator.h"

// The callbacks handed out here capture this, so the facade must outlive every window and opener
// that holds them.
Tmall::Tmall() {
    Register(QStringLiteral("CompanyInfo"), [this](QWidget* owner) { CompanyInfo(owner); });
    Register(QStringLiteral("Operators"), [this](QWidget* owner) { Operators(owner); });
    Register(QStringLiteral("ChangePassword"), [this](QWidget* owner) { ChangeMyPassword(owner); });
    Register(QStringLiteral("Options"), [](QWidget* owner) { TOptionSettingFrm::Execute(owner); });
    Register(QStringLiteral("Backup"), [](QWidget* owner) { TFrmBackup::Execute(owner); });
    Register(QStringLiteral("ClearData"), [](QWidget* owner) { TClearDataFrm::Execute(owner); });
    Register(QStringLiteral("WareCata"), [this](QWidget* owner) { WareCategories(owner); });
    Register(QStringLiteral("District"), [this](QWidget* owner) { Districts(owner); });
    RegisterMasterLists();
    Register(QStringLiteral("MoveBillAction1"), [this](QWidget* owner) { MoveBill(owner); });
    Register(QStringLiteral("RegulateBillAction1"), [this](QWidget* owner) { RegulateBill(owner); });
    RegisterBill(4, [this](QWidget* owner, int id) { return MoveBill(owner, id); });
    RegisterBill(5, [this](QWidget* owner, int id) { return RegulateBill(owner, id); });
    for (const auto& [name, operation] : StockReportOperations()) Register(name, operation);
    const TShowBill showBill = [this](int kind, QWidget* owner, int id) { return ShowBill(kind, owner, id); };
    for (const auto& [name, operation] : FinanceOperations(showBill)) Register(name, operation);
    for (const auto& [kind, opener] : FinanceBillOpeners(showBill)) RegisterBill(kind, opener);
    SetStockBillOpener([this](int kind, QWidget* owner, int id) { return ShowBill(kind, owner, id); });
}

namespace {
// An operation that tests the right (none for 0) and then shows a new list window.
template <class F> Tmall::TOperation ListOpener(int right, F show) {
    // Right 0 skips the check; otherwise show runs only after RequireRight returns.
    return [right, show](QWidget* owner) {
        if (right != 0) Operator.RequireRight(right);
        show(owner);
    };
}
// The window gets the owner as parent and is shown non-modally, so the call returns at once.
template <class W> void ShowNew(QWidget* owner) {
    (new W(owner))->show();
}
} // namespace

void Tmall::RegisterMasterLists() {
    Register(QStringLiteral("ClientAction1"), ListOpener(Right::Clients, &ShowNew<TClientListFrm>));
    Register(QStringLiteral("SupplierAction1"), ListOpener(Right::Suppliers, &ShowNew<TSupplierListFrm>));
    Register(QStringLiteral("WareAction1"), ListOpener(Right::Wares, &ShowNew<TWareListFrm>));
    Register(QStringLiteral("EmployeeAction1"), ListOpener(Right::Employees, &ShowNew<TEmpListFrm>));
    Register(QStringLiteral("HouseAction1"), ListOpener(Right::Houses, &TInfoListFrm::ShowHouses));
    Register(QStringLiteral("BankAction1"), ListOpener(Right::Banks, &TInfoListFrm::ShowBanks));
    Register(QStringLiteral("BizhongAction1"), ListOpener(Right::Bizhongs, &TInfoListFrm::ShowBizhongs));
    Register(QStringLiteral("Sizes"), ListOpener(Right::Sizes, &TInfoListFrm::ShowSizes));
    // The four item lists pass 0, so no right is tested for them.
    Register(QStringLiteral("ShldinItemAction1"), ListOpener(0, &TInfoListFrm::ShowShldinItems));
    Register(QStringLiteral("ShldoutItemAction1"), ListOpener(0, &TInfoListFrm::ShowShldoutItems));
    Register(QStringLiteral("IncomeItemAction1"), ListOpener(0, &TInfoListFrm::ShowIncomeItems));
    Register(QStringLiteral("OutlayItemAction1"), ListOpener(0, &TInfoListFrm::ShowOutlayItems));
}

void Tmall::Register(const QString& name, TOperation operation) {
    m_operations.insert(name, std::move(operation));
}

void Tmall::RegisterBill(int kind, TBillOpener opener) {
    // Kinds 2 and 3 have no document window of their own.
    if (kind != 2 && kind != 3) m_billOpeners.insert(kind, std::move(opener));
}

// An unregistered kind yields an empty function, so the call returns false without opening
// anything.
bool Tmall::ShowBill(int kind, QWidget* owner, int id) const {
    const TBillOpener opener = m_billOpeners.value(kind);
    return opener ? opener(owner, id) : false;
}

bool Tmall::MoveBill(QWidget* owner, int id) { return TMoveBillFrm::Open(owner, id); }

bool Tmall::RegulateBill(QWidget* owner, int id) { return TRegulateBillFrm::Open(owner, id); }

void Tmall::CompanyInfo(QWidget* owner) {
    // The right is tested before the dialog opens.
    Operator.RequireRight(Right::Company);
    TCompanyInfoFrm::Execute(Company, false, owner);
}

void Tmall::Operators(QWidget* owner) {
    TOperatorsFrm::Execute(owner);
}

bool Tmall::ChangeMyPassword(QWidget* owner) {
    return TPasswordChangerFrm::Execute(Operator, owner);
}

void Tmall::WareCategories(QWidget* owner) {
    TWareCataEditFrm::Execute(owner);
}

void Tmall::Districts(QWidget* owner) {
    TDistrictEditFrm::Execute(owner);
}
