#pragma once
// The conditions of the expense list: one document by Id, a code containing a text, a period
// (the last day whole), an item, an account, an amount range (local currency, from Fund1
// included to Fund2 excluded), a customer and a handler. The name fields only carry display
// text for the window.

#include "core/TCustomWhere.h"
#include "documents/TWhereBuilder.h"

class TOutlayWhere : public TCustomWhere {
public:
    TOutlayWhere();
    void AddClauses(TWhereBuilder& where) const;

    TField *BillIdFld, *CodeFld, *BizDate1Fld, *BizDate2Fld, *ItemIdFld, *ItemNameFld, *BankIdFld, *BankNameFld, *Fund1Fld,
        *Fund2Fld, *ClientIdFld, *ClientNameFld, *HandmanIdFld, *HandmanNameFld;
};
