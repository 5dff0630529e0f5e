#pragma once
// The movement lines of a warehouse as a list the ledgers and the goods property window show:
// every line with its description ("采购进货", "销售退货", "调入", "盘点", "结转"...), the
// document's number and the stored sale cost, in the order the costing engine replays them.

#include "RWareInout.h"

#include "core/TRecordSet.h"

class TWareInoutSet : public TRecordSet {
public:
    TWareInoutSet();

    // Every goods item of the warehouse up to the date (null: the whole history).
    int LoadHouse(int houseId, const QDate& endDate);
    // One goods item of the warehouse since the last carry-forward.
    int LoadWare(int houseId, int wareId);

    // The current row as a movement record (the engine's figures at 0).
    RWareInout AsData() const;

    TField *BriefFld, *QtyFld, *PriceFld, *FundFld, *WareIdFld, *BizDateFld, *HouseIdFld, *IsSaleFld, *CostFld,
        *dlIdFld, *BillIdFld, *BillCodeFld, *BillTypeFld;
};
