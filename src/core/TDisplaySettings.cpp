#include "TDisplaySettings.h"

#include "SettingKeys.h"
#include "TKeyValue.h"

#include <algorithm>

TDisplaySettings DisplaySettings;

QString DecimalsFormat(int decimals) { return QStringLiteral("0.") + QString(std::max(decimals, 0), u'0'); }

void TDisplaySettings::Load() {
    QtyDecimals = std::clamp(TKeyValue::GetInteger(SettingKey::QtyDecimals, 0), 0, 8);
    QtyFormat = DecimalsFormat(QtyDecimals);
    PriceDecimals = std::clamp(TKeyValue::GetInteger(SettingKey::PriceDecimals, 2), 0, 8);
    PriceFormat = DecimalsFormat(PriceDecimals);
    AllowDuplicateLines = TKeyValue::GetBool(SettingKey::AllowDuplicateLines, true);
    // An empty caption would leave a goods label blank: keep the standard one instead.
    auto caption = [](int key, const QString& standard) {
        const QString text = TKeyValue::GetString(key).trimmed();
        return text.isEmpty() ? standard : text;
    };
    NameCaption = caption(SettingKey::NameCaption, QStringLiteral("品名"));
    SpecCaption = caption(SettingKey::SpecCaption, QStringLiteral("规格"));
    BrandCaption = caption(SettingKey::BrandCaption, QStringLiteral("品牌"));
    PackageCaption = caption(SettingKey::PackageCaption, QStringLiteral("封装"));
    NegativeStockControl = std::clamp(TKeyValue::GetInteger(SettingKey::NegativeStockControl, 0), 0, 2);
}
