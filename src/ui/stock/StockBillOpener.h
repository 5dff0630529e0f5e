#pragma once
// How the stock windows open the source document of a row (bill type and Id): through the
// window facade, which installs itself here once it exists.

#include <functional>

class QWidget;

using TStockBillOpener = std::function<bool(int billType, QWidget* owner, int id)>;
void SetStockBillOpener(TStockBillOpener opener);
// False when nothing is installed or the kind has no window.
bool OpenStockBill(int billType, QWidget* owner, int id);
