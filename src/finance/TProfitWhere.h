#pragma once
// The conditions of the operating profit summary: a period, and for the sales row only a
// customer, a warehouse, a salesman and a sale type (1 sale, 2 return). A null field (an
// integer not above 0) adds no condition.

#include "core/TCustomWhere.h"

class TProfitWhere : public TCustomWhere {
public:
    TProfitWhere();

    TField *BeginDateFld, *EndDateFld, *ClientIdFld, *HouseIdFld, *SalemanIdFld, *TypeIdFld;
};
