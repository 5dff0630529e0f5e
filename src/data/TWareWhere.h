#pragma once
// The condition of the goods query: one record whose fields the goods windows write into.
// CataCode takes a category code (the category and everything below it) or one of the
// special codes "sys-all", "sys-classed", "sys-nulled".

#include "core/TCustomWhere.h"

class TWareWhere : public TCustomWhere {
public:
    TWareWhere();

    TField* IdFld;
    TField* ClassIdFld;
    TField* CataCodeFld;
    TField* LookIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WarePackageFld;
    TField* WareBarcodeFld;
    TField* WareLocationFld;
};
