/*
 * Moves the options dialog's values between the struct and the key-value store. Load takes the
 * display values from a freshly loaded TDisplaySettings and reads tax rates, price options and
 * default warehouses directly. Save writes every value inside one transaction and, once it has
 * committed, calls LoadDisplaySettings so the display settings take up the new values.
 */
#include "TOptionSettings.h"

#include "SettingKeys.h"
#include "TDatabase.h"
#include "TDisplaySettings.h"
#include "TKeyValue.h"
#include "TransactionGuard.h"

#include <algorithm>

TOptionSettings TOptionSettings::Load() {
    // Display values come through TDisplaySettings, so they carry the same defaults and caption
    // handling as the rest of the program.
    TDisplaySettings shown;
    shown.Load();
    return {
        .QtyDecimals = shown.QtyDecimals,
        .PriceDecimals = shown.PriceDecimals,
        .NameCaption = shown.NameCaption,
        .SpecCaption = shown.SpecCaption,
        .BrandCaption = shown.BrandCaption,
        .PackageCaption = shown.PackageCaption,
        .NegativeStockControl = shown.NegativeStockControl,
        .BuyTaxRate = TKeyValue::GetInteger(SettingKey::BuyTaxRate, 0),
        .SaleTaxRate = TKeyValue::GetInteger(SettingKey::SaleTaxRate, 0),
        .BuyPriceOption = std::clamp(TKeyValue::GetInteger(SettingKey::BuyPriceOption, 0), 0, 2),
        .SalePriceOption = std::clamp(TKeyValue::GetInteger(SettingKey::SalePriceOption, 0), 0, 2),
        .AllowDuplicateLines = shown.AllowDuplicateLines,
        .BuyHouseId = TKeyValue::GetVint(SettingKey::BuyDefaultHouse, 0),
        .SaleHouseId = TKeyValue::GetVint(SettingKey::SaleDefaultHouse, 0),
    };
}

void TOptionSettings::Save() const {
    {
        // Opened before the first write; a throw from any SetValue leaves the scope before commit,
        // so none of the writes is kept.
        TransactionGuard tx(Database);
        // Decimals are kept in 0..8; for example 12 is stored as 8.
        TKeyValue::SetValue(SettingKey::QtyDecimals, std::clamp(QtyDecimals, 0, 8));
        TKeyValue::SetValue(SettingKey::PriceDecimals, std::clamp(PriceDecimals, 0, 8));
        TKeyValue::SetValue(SettingKey::NameCaption, NameCaption.trimmed());
        TKeyValue::SetValue(SettingKey::SpecCaption, SpecCaption.trimmed());
        TKeyValue::SetValue(SettingKey::BrandCaption, BrandCaption.trimmed());
        TKeyValue::SetValue(SettingKey::PackageCaption, PackageCaption.trimmed());
        TKeyValue::SetValue(SettingKey::NegativeStockControl, std::clamp(NegativeStockControl, 0, 2));
        // Rates are percents, kept in 0..100.
        TKeyValue::SetValue(SettingKey::BuyTaxRate, std::clamp(BuyTaxRate, 0, 100));
        TKeyValue::SetValue(SettingKey::SaleTaxRate, std::clamp(SaleTaxRate, 0, 100));
        TKeyValue::SetValue(SettingKey::BuyPriceOption, std::clamp(BuyPriceOption, 0, 2));
        TKeyValue::SetValue(SettingKey::SalePriceOption, std::clamp(SalePriceOption, 0, 2));
        TKeyValue::SetValue(SettingKey::AllowDuplicateLines, AllowDuplicateLines);
        // A negative warehouse id is stored as 0, meaning no default warehouse.
        TKeyValue::SetVint(SettingKey::BuyDefaultHouse, std::max(BuyHouseId, 0));
        TKeyValue::SetVint(SettingKey::SaleDefaultHouse, std::max(SaleHouseId, 0));
        tx.commit();
    }
    // Runs after the inner block has ended the transaction, so the reload reads the committed
    // values.
    LoadDisplaySettings();
}
