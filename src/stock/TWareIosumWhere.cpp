/*
 * Builds the condition record: an integer warehouse id, two date bounds and seven 50-character
 * text fields for the warehouse name and the goods filters. It then calls Start once every field
 * is defined.
 */
#include "TWareIosumWhere.h"

TWareIosumWhere::TWareIosumWhere() {
    // Every text condition shares the same definition: a wide string, with the flag true and a
    // width of 50.
    auto text = [this](const char* name) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), {}, TFieldType::WideString, true, 50);
    };
    HouseIdFld = AddFieldDef<TIntegerField>(QStringLiteral("HouseId"), {}, TFieldType::Integer);
    HouseNameLkpFld = text("HouseNameLkp");
    BeginDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BeginDate"), {}, TFieldType::DateTime);
    EndDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("EndDate"), {}, TFieldType::DateTime);
    WareCodeFld = text("WareCode");
    WareClassIdFld = text("WareClassId");
    WarecataNameLkpFld = text("WarecataNameLkp");
    WareLookIdFld = text("WareLookId");
    WareNameFld = text("WareName");
    WarePartNoFld = text("WarePartNo");
    // Start is called only after all ten fields have been added.
    Start();
}
