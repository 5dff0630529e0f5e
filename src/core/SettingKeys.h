#pragma once
// The keys of the settings store (table keyvalue) that the program reads by name.

namespace SettingKey {
constexpr int QtyDecimals = 6;
// The stock list's sort text and the labels it is shown with.
constexpr int StockListSort = 8;
constexpr int StockListSortLabels = 9;
constexpr int PriceDecimals = 7;
constexpr int NameCaption = 10;
constexpr int SpecCaption = 11;
constexpr int BrandCaption = 12;
constexpr int PackageCaption = 13;
// 0 "不关心", 1 "当出现负库存后提醒", 2 "不允许负库存"
constexpr int NegativeStockControl = 15;
constexpr int BuyTaxRate = 16;
constexpr int SaleTaxRate = 17;
// 0 none, 1 the goods item's default price, 2 the partner's last price
constexpr int BuyPriceOption = 18;
constexpr int SalePriceOption = 19;
constexpr int AllowDuplicateLines = 20;
// Warehouses a new purchase / sale starts with, in Vint; 0 for none.
constexpr int BuyDefaultHouse = 21;
constexpr int SaleDefaultHouse = 22;
} // namespace SettingKey

namespace NegativeStock {
constexpr int Ignore = 0;
constexpr int Warn = 1;
constexpr int Forbid = 2;
} // namespace NegativeStock
