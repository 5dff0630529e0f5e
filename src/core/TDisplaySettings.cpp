/*
 * Fills the program-wide DisplaySettings from the connected database in a single TKeyValues read
 * of eight keys. Each decimal count and the stock-control mode is clamped to its range, and the
 * number pattern is rebuilt from the clamped count, so a count and its pattern always agree.
 */
#include "TDisplaySettings.h"

#include "SettingKeys.h"
#include "TKeyValue.h"

#include <algorithm>

TDisplaySettings DisplaySettings;

// Negative counts are treated as zero, so -1 gives "0." and 3 gives "0.000".
QString DecimalsFormat(int decimals) { return QStringLiteral("0.") + QString(std::max(decimals, 0), u'0'); }

void TDisplaySettings::Load() {
    namespace Key = SettingKey;
    const TKeyValues values({Key::QtyDecimals, Key::PriceDecimals, Key::AllowDuplicateLines, Key::NameCaption,
                             Key::SpecCaption, Key::BrandCaption, Key::PackageCaption, Key::NegativeStockControl});
    // A stored 12 is clamped to 8 and a stored -1 to 0 before the pattern is derived.
    QtyDecimals = std::clamp(values.Integer(Key::QtyDecimals, 0), 0, 8);
    QtyFormat = DecimalsFormat(QtyDecimals);
    PriceDecimals = std::clamp(values.Integer(Key::PriceDecimals, 2), 0, 8);
    PriceFormat = DecimalsFormat(PriceDecimals);
    AllowDuplicateLines = values.Bool(Key::AllowDuplicateLines, true);
    // An empty caption would leave a goods label blank: keep the standard one instead.
    auto caption = [&values](int key, const QString& standard) {
        const QString text = values.String(key).trimmed();
        return text.isEmpty() ? standard : text;
    };
    NameCaption = caption(Key::NameCaption, QStringLiteral("品名"));
    SpecCaption = caption(Key::SpecCaption, QStringLiteral("规格"));
    BrandCaption = caption(Key::BrandCaption, QStringLiteral("品牌"));
    PackageCaption = caption(Key::PackageCaption, QStringLiteral("封装"));
    // Clamped to the three modes, so a stored 5 acts as 2 (forbid).
    NegativeStockControl = std::clamp(values.Integer(Key::NegativeStockControl, 0), 0, 2);
}
