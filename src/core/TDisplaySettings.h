#pragma once
// Program-wide display settings: loaded at start and again when the options dialog is confirmed.
// Windows created afterwards use the values then loaded.

#include <QString>

struct TDisplaySettings {
    int QtyDecimals = 0;
    QString QtyFormat = QStringLiteral("0.");
    int PriceDecimals = 2;
    QString PriceFormat = QStringLiteral("0.00");
    int MoneyDecimals = 2;
    QString MoneyFormat = QStringLiteral("0.00");
    bool AllowDuplicateLines = true;
    // Captions of the goods labels 品名, 规格, 品牌, 封装.
    QString NameCaption = QStringLiteral("品名");
    QString SpecCaption = QStringLiteral("规格");
    QString BrandCaption = QStringLiteral("品牌");
    QString PackageCaption = QStringLiteral("封装");
    // 0 ignore, 1 warn when stock goes negative, 2 forbid negative stock.
    int NegativeStockControl = 0;
    QString ColorCaption = QStringLiteral("颜色");
    QString SizeCaption = QStringLiteral("尺码");
    QString ColorPickList = QStringLiteral("红,蓝,黄,白,灰");
    QString SizePickList = QStringLiteral("34,35,36,37,38,39,40,41,42,43,44,大,中,小,均码");

    // Reads the settings 6, 7, 10-13, 15 and 20 from the connected database.
    void Load();
};

// "0." followed by that many zeros: the pattern for a number of decimals.
QString DecimalsFormat(int decimals);

extern TDisplaySettings DisplaySettings;

inline void LoadDisplaySettings() { DisplaySettings.Load(); }
