/*
 * Keeps two lookup tables: named operations for the general windows and document openers by kind.
 * The constructor fills the named table, the program registers openers, and ShowBill dispatches a
 * kind to its opener.
 */
#include "Tmall.h"

#include "TCompanyInfoFrm.h"
#include "TDistrictEditFrm.h"
#include "TOperatorsFrm.h"
#include "TPasswordChangerFrm.h"
#include "TWareCataEditFrm.h"
#include "core/Rights.h"
#include "core/TCompany.h"
#include "core/TOperator.h"

// Each operation captures this, so the table serves only while this object lives.
Tmall::Tmall() {
    Register(QStringLiteral("CompanyInfo"), [this](QWidget* owner) { CompanyInfo(owner); });
    Register(QStringLiteral("Operators"), [this](QWidget* owner) { Operators(owner); });
    Register(QStringLiteral("ChangePassword"), [this](QWidget* owner) { ChangeMyPassword(owner); });
    Register(QStringLiteral("WareCata"), [this](QWidget* owner) { WareCategories(owner); });
    Register(QStringLiteral("District"), [this](QWidget* owner) { Districts(owner); });
}

void Tmall::Register(const QString& name, TOperation operation) {
    m_operations.insert(name, std::move(operation));
}

void Tmall::RegisterBill(int kind, TBillOpener opener) {
    // Kinds 2 and 3 have no document window of their own.
    if (kind != 2 && kind != 3) m_billOpeners.insert(kind, std::move(opener));
}

bool Tmall::ShowBill(int kind, QWidget* owner, int id) const {
    // An unregistered kind yields an empty opener, and the call then returns false without opening
    // anything.
    const TBillOpener opener = m_billOpeners.value(kind);
    return opener ? opener(owner, id) : false;
}

void Tmall::CompanyInfo(QWidget* owner) {
    // Only the company information operation requires a right before its dialog opens; the others
    // here check nothing themselves.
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
