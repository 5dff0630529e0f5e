#pragma once
// The condition of the movement summaries: warehouse, period and the goods filters.

#include "core/TCustomWhere.h"

class TWareIosumWhere : public TCustomWhere {
public:
    TWareIosumWhere();

    TField* HouseIdFld;
    TField* HouseNameLkpFld;
    TField* BeginDateFld; // null: from the first document
    TField* EndDateFld;   // null: up to the last document
    TField* WareCodeFld;
    TField* WareClassIdFld; // a category code
    TField* WarecataNameLkpFld;
    TField* WareLookIdFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
};
