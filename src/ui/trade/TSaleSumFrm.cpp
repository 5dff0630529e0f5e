/*
 * Builds the sales summary window by passing the shared trade summary base its caption, a flag and
 * seven grouping entries. Each entry pairs a caption with a factory for the summary set keyed on
 * one name field, plus two number triples that are passed through unchanged. Open creates the
 * window on the heap, parented to the owner, and shows it maximised.
 */
#include "ui/trade/TSaleSumFrm.h"

#include "trade/TSaleSumView.h"

namespace {

QList<TTradeSumFrm::TObject> Objects() {
    using F = TTradeSumFrm;
    // Each factory is a lambda, so building this list creates no summary set.
    return {{QStringLiteral("客户"), [] { return F::MakeSet(&TSaleSumClient::ClientNameFld); }, {223, 275, 279}, {72, 76, 80}},
            {QStringLiteral("业务员"), [] { return F::MakeSet(&TSaleSumSaleman::SalemanNameFld); }, {224, 276, 280}, {73, 77, 81}},
            {QStringLiteral("货物"), [] { return F::MakeSet(&TSaleSumWare::WareNameFld); }, {222, 278, 282}, {71, 75, 79}},
            {QStringLiteral("货物类别"), [] { return F::MakeSet(&TSaleSumWarecata::WarecataNameFld); }, {239, 277, 281}, {74, 78, 82}},
            {QStringLiteral("销售区域"), [] { return F::MakeSet(&TSaleSumDistrict::DistNameFld); }, {265, 283, 284}, {83, 84, 85}},
            {QStringLiteral("仓库"), [] { return F::MakeSet(&TSaleSumHouse::HouseNameFld); }, {286, 287, 288}, {86, 87, 88}},
            {QStringLiteral("年份"), [] { return F::MakeSet(&TSaleSumYear::YearFld); }, {300, 301, 302}, {92, 93, 94}}};
}

} // namespace

TSaleSumFrm::TSaleSumFrm(QWidget* parent) : TTradeSumFrm(QStringLiteral("销售汇总"), true, Objects(), parent) {
    setObjectName(QStringLiteral("SaleSumFrm"));
}

TSaleSumFrm* TSaleSumFrm::Open(QWidget* owner) {
    auto* frm = new TSaleSumFrm(owner);
    frm->showMaximized();
    return frm;
}
