#pragma once
// The conditions of the commission list: one document by its Id, or a period (both days
// whole). A null field adds no condition.

#include "core/TCustomWhere.h"
#include "documents/TWhereBuilder.h"

class TSalemancutWhere : public TCustomWhere {
public:
    TSalemancutWhere();
    void AddClauses(TWhereBuilder& where) const;

    TField* BillIdFld;
    TField* BizDate1Fld;
    TField* BizDate2Fld;
};
