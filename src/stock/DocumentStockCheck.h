#pragma once
// The stock check a document save runs as its last step inside the save's transaction: with
// negative stock watched (setting 15 at 1 or 2) the goods of the document that fall below zero
// in the issuing warehouse are shown; at 2 the save is refused.

#include "TStockCheckSet.h"

#include "trade/RBuy.h"
#include "trade/RSale.h"

#include <functional>

// Shows the goods that fell below zero; refused tells whether the save will be rolled back.
// The user interface installs its dialog; without one the rows go to the message interface.
using TNegativeStockView = std::function<void(TStockCheckSet& rows, bool refused)>;
void SetNegativeStockView(TNegativeStockView view);

// True when the save may go on. The goods are those of the document's lines.
bool DocumentStockCheck(int houseId, const QList<int>& wareIds);

template <class Bill> bool DocumentStockCheckOf(const Bill& bill, int houseId) {
    QList<int> wares;
    for (const auto& line : bill.Details) wares << line.WareId;
    return DocumentStockCheck(houseId, wares);
}
inline bool BuyStockCheck(const RBuy& bill) { return DocumentStockCheckOf(bill, bill.HouseId.value_or(0)); }
inline bool SaleStockCheck(const RSale& bill) { return DocumentStockCheckOf(bill, bill.HouseId.value_or(0)); }
