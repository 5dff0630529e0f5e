#pragma once
// The demonstration firm's transfers and stock counts saved as the program saves them: through
// TMoveBill / TRegulateBill as the current operator, approved when the firm says so. Pass it as
// DemoOptions::stockWriter.

#include "data/DatabaseCreator.h"

// Returns the new Id and code. Throws Exception with the service's message when the save or the
// approval is refused; database errors travel on.
std::pair<int, QString> SaveDemoStockDocument(const DemoStockDocument& doc);
