#include "TDisplaySettings.h"

#include "TKeyValue.h"

#include <algorithm>

TDisplaySettings DisplaySettings;

QString DecimalsFormat(int decimals) { return QStringLiteral("0.") + QString(std::max(decimals, 0), u'0'); }

void TDisplaySettings::Load() {
    QtyDecimals = std::clamp(TKeyValue::GetInteger(6, 0), 0, 8);
    QtyFormat = DecimalsFormat(QtyDecimals);
    PriceDecimals = std::clamp(TKeyValue::GetInteger(7, 2), 0, 8);
    PriceFormat = DecimalsFormat(PriceDecimals);
    AllowDuplicateLines = TKeyValue::GetBool(20, true);
    // An empty caption would leave a goods label blank: keep the standard one instead.
    auto caption = [](int key, const QString& standard) {
        const QString text = TKeyValue::GetString(key).trimmed();
        return text.isEmpty() ? standard : text;
    };
    NameCaption = caption(10, QStringLiteral("品名"));
    SpecCaption = caption(11, QStringLiteral("规格"));
    BrandCaption = caption(12, QStringLiteral("品牌"));
    PackageCaption = caption(13, QStringLiteral("封装"));
    NegativeStockControl = std::clamp(TKeyValue::GetInteger(15, 0), 0, 2);
}
