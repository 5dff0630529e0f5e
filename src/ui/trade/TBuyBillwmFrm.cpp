/*
 * Supplies the purchase kind's texts, object names and setting keys that the shared document
 * window reads, and the entry point that builds a purchase window and loads a document into it.
 */
#include "ui/trade/TBuyBillwmFrm.h"

#include "core/Rights.h"
#include "core/SettingKeys.h"

TBillWindowInfo TBuyWindowKind::Info() {
    return {.Name = QStringLiteral("BuyBillwmFrm"),
            .Title = QStringLiteral("采购单"),
            .CaptionFormat = QStringLiteral("采购单 - %1"),
            .PartnerLabel = QStringLiteral("供货"),
            .PersonLabel = QStringLiteral("采购"),
            .PartnerName = QStringLiteral("lkpSupplier1"),
            .PersonName = QStringLiteral("lkpBuyman1"),
            .PersonButton = QStringLiteral("...."),
            .PriceHistory = QStringLiteral("历史进价信息"),
            .LayoutKey = 289,
            .CreateRight = Right::BuyCreate,
            .TaxRateKey = SettingKey::BuyTaxRate,
            .PriceOptionKey = SettingKey::BuyPriceOption,
            .HouseKey = SettingKey::BuyDefaultHouse,
            .ReportGroup = 1};
}

// The new window is handed to the caller before ShowOn runs, so *window is set even when false
// comes back; the window is parented to owner.
bool TBuyBillwmFrm::Open(QWidget* owner, int id, TBuyBillwmFrm** window) {
    auto* frm = new TBuyBillwmFrm(owner);
    if (window) *window = frm;
    return frm->ShowOn(id);
}
