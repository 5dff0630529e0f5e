#pragma once
// The stock ledger (存货明细账) of one goods item in one warehouse over a period: one row per
// movement with what came in or went out, the cost of each sale line and the running balance
// under the item's cost method, after an opening line "期初结存" carrying the balance before the
// period. The history is read from the last carry-forward before the period, so a period before
// the last carry-forward still shows its real movements.

#include "core/TQyClientDataSet.h"

#include <QDate>

class TStockBook : public TQyClientDataSet {
public:
    TStockBook();

    // Fills the ledger (null dates: no limit on that side); LostTime() the seconds taken.
    void Calculate(int houseId, int wareId, const QDate& endDate, const QDate& beginDate);

    TField *BizDateFld, *BriefFld, *InQtyFld, *InPriceFld, *InFundFld, *CostPriceFld, *CostFundFld, *OutQtyFld,
        *OutPriceFld, *OutFundFld, *StockQtyFld, *StockPriceFld, *StockFundFld, *BillCodeFld, *BillIdFld,
        *TypeIdFld, *dlIdFld;
};

// TypeId of the opening line.
constexpr int OpeningLineType = -1;
