/*
 * Holds one process-wide opener in a function-local static; each SetStockBillOpener call replaces
 * it and OpenStockBill reads it.
 */
#include "ui/stock/StockBillOpener.h"

namespace {
TStockBillOpener& Opener() {
    static TStockBillOpener opener;
    return opener;
}
} // namespace

void SetStockBillOpener(TStockBillOpener opener) { Opener() = std::move(opener); }

bool OpenStockBill(int billType, QWidget* owner, int id) { return Opener() ? Opener()(billType, owner, id) : false; }
