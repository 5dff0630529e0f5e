#pragma once
// The settings the options dialog edits, read from and written to the key-value store as one
// value, so that the dialog, scripts and tests share the same defaults and write order.

#include <QString>

struct TOptionSettings {
    int QtyDecimals = 0;
    int PriceDecimals = 2;
    QString NameCaption;
    QString SpecCaption;
    QString BrandCaption;
    QString PackageCaption;
    int NegativeStockControl = 0; // NegativeStock::Ignore / Warn / Forbid
    int BuyTaxRate = 0;           // percent
    int SaleTaxRate = 0;
    int BuyPriceOption = 0; // 0 none, 1 the goods item's price, 2 the partner's last price
    int SalePriceOption = 0;
    bool AllowDuplicateLines = true;
    int BuyHouseId = 0; // 0: a new document starts without a warehouse
    int SaleHouseId = 0;

    // The stored settings with the standard defaults (captions: the standard ones when empty).
    static TOptionSettings Load();
    // Writes every setting in one transaction (numbers clamped to what the program can show),
    // then reloads the display settings so that windows opened afterwards use them.
    // Throws EDatabaseError; nothing is written then.
    void Save() const;
};
