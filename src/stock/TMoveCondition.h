#pragma once
// The search conditions of the transfer and stock-count lists: one record that always exists.

#include "documents/TDocumentCondition.h"

// What both lists are searched by; the kinds add their warehouses and start the record.
class TStockDocCondition : public TDocumentCondition {
public:
    TField* HandmanIdFld;
    TField* BeginDateFld;
    TField* EndDateFld;
    TField* BillCodeFld;
    TField* WareCodeFld;
    TField* WareLookIdFld;
    TField* WareNameFld;
    TField* NoteXFld;
    TField* BillIdFld;

protected:
    TStockDocCondition();
};

class TMoveCondition : public TStockDocCondition {
public:
    TMoveCondition();
    TField* InHouseIdFld;
    TField* OutHouseIdFld;
};

class TReguCondition : public TStockDocCondition {
public:
    TReguCondition();
    TField* HouseIdFld;
};
