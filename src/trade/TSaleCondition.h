#pragma once
// The search conditions of the sale lists, analyses and commission: one record that always
// exists. An integer counts when above 0, a text when not empty, a date or BillId when not
// null; SalemancutIf null sets no condition.

#include "documents/TDocumentCondition.h"

class TWhereBuilder;

class TSaleCondition : public TDocumentCondition {
public:
    TSaleCondition();

    // The period, customer, warehouse, salesman and type clauses (on the header "m") that the
    // sale list and the sale lines share.
    void AddHeaderClauses(TWhereBuilder& where) const;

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
    TField* xSalemancutIfFld;
};
