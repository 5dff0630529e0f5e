#pragma once
// The search conditions of the purchase lists and analyses: one record that always exists.
// An integer counts when above 0, a text when not empty, a date or BillId when not null.

#include "documents/TDocumentCondition.h"

#include "documents/TWhereBuilder.h"

class TBuyCondition : public TDocumentCondition {
public:
    TBuyCondition();

    // The period, supplier, warehouse, buyer and type clauses (on the header "m") that the
    // purchase list and the purchase lines share.
    void AddHeaderClauses(TWhereBuilder& where) const;
    // The header clauses and those of the lines: note (header or line), goods item, category,
    // goods code, look-up code and name. For statements over LinesFrom().
    void AddLineClauses(TWhereBuilder& where) const;
    // The purchase lines with their header "m", type "t", goods item "w" and category "a".
    // With the text of a statement's columns and clauses: only the tables it names (the
    // lines of a million-line sum are not joined to tables nobody reads).
    static QString LinesFrom(const QString& used = QString());

    TField* xSupplierIdFld;
    TField* xSupplierNameFld;
    TField* xHouseIdFld;
    TField* xHouseNameFld;
    TField* xBuymanIdFld;
    TField* xBuymanNameFld;
    TField* xTypeIdFld;
    TField* xTypeNameFld;
    TField* xBillCodeFld;
    TField* xBillIdFld;
    TField* xWareClassIdFld;
    TField* xWareIdFld;
};
