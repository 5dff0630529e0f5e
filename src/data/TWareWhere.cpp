/*
 * Builds the goods condition record: an integer Id and nine text conditions, each defined by one
 * shared helper as a wide string field of length 50, so changing that helper changes all nine.
 */
#include "TWareWhere.h"

TWareWhere::TWareWhere() {
    IdFld = AddFieldDef<TIntegerField>(QStringLiteral("Id"), {}, TFieldType::Integer);
    auto text = [this](const char* name) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), {}, TFieldType::WideString, true, 50);
    };
    ClassIdFld = text("ClassId");
    CataCodeFld = text("CataCode");
    LookIdFld = text("LookId");
    WareCodeFld = text("WareCode");
    WareNameFld = text("WareName");
    WarePartNoFld = text("WarePartNo");
    WarePackageFld = text("WarePackage");
    WareBarcodeFld = text("WareBarcode");
    WareLocationFld = text("WareLocation");
    Start();
}
