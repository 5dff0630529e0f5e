// The printer and goods-property hooks of the bill windows.

#include "ui/reports/TReporterFrm.h"
#include "ui/documents/BillPrinting.h"

#include "core/Messages.h"

namespace {

// Built on the first call as a function-local static and set by default to open TReporterFrm.
// SetBillPrinter replaces it for every later PrintBill.
TBillPrinter& Printer() {
    static TBillPrinter printer = [](const QList<TDataSet*>& dataSets, int group) {
        TReporterFrm::Execute(dataSets, group);
    };
    return printer;
}

TWarePropOpener& WarePropOpener() {
    static TWarePropOpener opener;
    return opener;
}

} // namespace

void SetBillPrinter(TBillPrinter printer) { Printer() = std::move(printer); }
void PrintBill(const QList<TDataSet*>& dataSets, int group) { Printer()(dataSets, group); }

void SetWarePropOpener(TWarePropOpener opener) { WarePropOpener() = std::move(opener); }
void OpenWareProperties(QWidget* owner, int wareId) {
    // An empty std::function tests false, so with no opener set the user gets an info message and
    // nothing is called.
    if (WarePropOpener()) WarePropOpener()(owner, wareId);
    else ShowInfo(QStringLiteral("尚未提供"));
}
