#pragma once
// The condition of the stock list: warehouse, date (null: no date limit), the goods filters and
// the sort of the result.

#include "core/TCustomWhere.h"

class TStockWhere : public TCustomWhere {
public:
    TStockWhere();

    TField* WareIdFld;
    TField* WareCodeFld;
    TField* WarecataCodeFld;
    TField* WareLookIdFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* EndDateFld;
    TField* HouseIdFld;
    TField* SortStringFld;
};
