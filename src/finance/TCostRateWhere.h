#pragma once
// The conditions of the purchase cost rate: a period, a warehouse, a buyer (purchases only), a
// salesman (sales only) and a goods category by its code (the category with everything below
// it). The *Lkp fields only carry display text for the window.

#include "core/TCustomWhere.h"

class TCostRateWhere : public TCustomWhere {
public:
    TCostRateWhere();

    TField *BeginDateFld, *EndDateFld, *HouseIdFld, *HouseNameLkpFld, *BuymanIdFld, *BuymanNameLkpFld, *SalemanIdFld,
        *SalemanNameLkpFld, *WareClassIdFld, *WarecataNameLkpFld;
};
