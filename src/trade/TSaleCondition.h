#pragma once
// The search conditions of the sale lists, analyses and commission: one record that always
// exists. An integer counts when above 0, a text when not empty, a date or BillId when not
// null; SalemancutIf null sets no condition.

#include "TTradeCondition.h"

class TSaleCondition : public TTradeCondition {
public:
    TSaleCondition();

    TField* xBeginDateFld;
    TField* xEndDateFld;
    TField* xClientIdFld;
    TField* xClientNameFld;
    TField* xDistCodeFld;
    TField* xHouseIdFld;
    TField* xHouseNameFld;
    TField* xSalemanIdFld;
    TField* xSalemanNameFld;
    TField* xTypeIdFld;
    TField* xTypeNameFld;
    TField* xBillCodeFld;
    TField* xBillIdFld;
    TField* xWareIdFld;
    TField* xWareClassIdFld;
    TField* xWareCodeFld;
    TField* xWareLookIdFld;
    TField* xWareNameFld;
    TField* xNoteFld;
    TField* xTopFld;
    TField* xOrderByDateDescFld;
    TField* xSalemancutIfFld;
};
