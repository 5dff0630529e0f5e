/*
 * Builds the purchase summary window from five grouping objects, each a caption, a factory for a
 * set keyed by one field, and two triples of numeric keys. Open shows the window maximised and
 * returns it without waiting.
 */
#include "ui/trade/TBuySumFrm.h"

#include "trade/TBuySumView.h"

namespace {

// Each lambda makes a fresh set only when called, so this list holds no data; the year object
// groups by a year field, not a name.
QList<TTradeSumFrm::TObject> Objects() {
    using F = TTradeSumFrm;
    return {{QStringLiteral("供应商"), [] { return F::MakeSet(&TBuySumSupplier::SplrNameFld); }, {217, 267, 271}, {60, 64, 68}},
            {QStringLiteral("采购员"), [] { return F::MakeSet(&TBuySumBuyman::BuymanNameFld); }, {218, 268, 272}, {61, 65, 69}},
            {QStringLiteral("货物"), [] { return F::MakeSet(&TBuySumWare::WareNameFld); }, {216, 270, 274}, {59, 63, 67}},
            {QStringLiteral("货物类别"), [] { return F::MakeSet(&TBuySumWarecata::WarecataNameFld); }, {238, 269, 273}, {62, 66, 70}},
            {QStringLiteral("年度"), [] { return F::MakeSet(&TBuySumYear::YearFld); }, {297, 298, 299}, {89, 90, 91}}};
}

} // namespace

TBuySumFrm::TBuySumFrm(QWidget* parent) : TTradeSumFrm(QStringLiteral("采购汇总"), false, Objects(), parent) {
    setObjectName(QStringLiteral("BuySumFrm"));
}

TBuySumFrm* TBuySumFrm::Open(QWidget* owner) {
    auto* frm = new TBuySumFrm(owner);
    frm->showMaximized();
    return frm;
}
