/*
 * Defines the conditions of the cost-rate window in one constructor: two dates, then three integer
 * ids, each followed by a 50-character text field, and a category code kept as text with its own
 * display field. Start() is called once every field has been added.
 */
#include "TCostRateWhere.h"

TCostRateWhere::TCostRateWhere() {
    auto text = [this](const char* name, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), {}, TFieldType::WideString, true, size);
    };
    auto id = [this](const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer);
    };
    BeginDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BeginDate"), QStringLiteral("开始日期"), TFieldType::DateTime);
    EndDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("EndDate"), QStringLiteral("截止日期"), TFieldType::DateTime);
    HouseIdFld = id("HouseId");
    HouseNameLkpFld = text("HouseNameLkp", 50);
    BuymanIdFld = id("BuymanId");
    BuymanNameLkpFld = text("BuymanNameLkp", 50);
    SalemanIdFld = id("SalemanId");
    SalemanNameLkpFld = text("SalemanNameLkp", 50);
    // The category is held as a 50-character text field rather than an integer, because the
    // condition names the category by its code.
    WareClassIdFld = text("WareClassId", 50);
    WarecataNameLkpFld = text("WarecataNameLkp", 50);
    Start();
}
