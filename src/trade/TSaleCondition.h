#pragma once
// The search conditions of the sale lists, analyses and commission: one record that always
// exists. An integer counts when above 0, a text when not empty, a date or BillId when not
// null; SalemancutIf null sets no condition.

#include "documents/TDocumentCondition.h"

#include "documents/TWhereBuilder.h"

class TSaleCondition : public TDocumentCondition {
public:
    TSaleCondition();

    // The period, customer, warehouse, salesman and type clauses (on the header "m") that the
    // sale list and the sale lines share.
    void AddHeaderClauses(TWhereBuilder& where) const;
    // The header clauses and those of the lines: note (header or line), goods item, category,
    // goods code, look-up code and name, and the customer's district. For statements over LinesFrom().
    void AddLineClauses(TWhereBuilder& where) const;
    // The sale lines with their header "m", type "t", goods item "w" and category "a", customer "c" and district "l".
    // With the text of a statement's columns and clauses: only the tables it names (the
    // lines of a million-line sum are not joined to tables nobody reads).
    static QString LinesFrom(const QString& used = QString());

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
