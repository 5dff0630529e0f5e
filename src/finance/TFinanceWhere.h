#pragma once
// The conditions of the receipt, payment and other receivable and payable lists: one document
// by its Id, or a period. A null field adds no condition.

#include "core/TCustomWhere.h"
#include "documents/TWhereBuilder.h"

class TFinanceWhere : public TCustomWhere {
public:
    TFinanceWhere();
    // "m.Id=", "m.BizDate>=" the first day and "m.BizDate<" the day after the last, so that the
    // last day counts whole whatever time of day its documents carry.
    void AddClauses(TWhereBuilder& where) const;

    TField* BillIdFld;
    TField* BizDate1Fld;
    TField* BizDate2Fld;
};

using TReceiptWhere = TFinanceWhere;
using TPaymentWhere = TFinanceWhere;
using TShldinWhere = TFinanceWhere;
using TShldoutWhere = TFinanceWhere;
