/*
 * Defines the stock list's condition fields, all without captions; the text filters hold up to 50
 * characters and the sort string holds up to 250.
 */
#include "TStockWhere.h"

TStockWhere::TStockWhere() {
    WareIdFld = AddFieldDef<TIntegerField>(QStringLiteral("WareId"), {}, TFieldType::Integer);
    auto text = [this](const char* name, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), {}, TFieldType::WideString, true, size);
    };
    WareCodeFld = text("WareCode", 50);
    WarecataCodeFld = text("WarecataCode", 50);
    WareLookIdFld = text("WareLookId", 50);
    WareNameFld = text("WareName", 50);
    WarePartNoFld = text("WarePartNo", 50);
    EndDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("EndDate"), {}, TFieldType::DateTime);
    HouseIdFld = AddFieldDef<TIntegerField>(QStringLiteral("HouseId"), {}, TFieldType::Integer);
    SortStringFld = text("SortString", 250);
    Start();
}
