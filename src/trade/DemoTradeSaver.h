#pragma once
// The demonstration firm's purchases and sales saved as the program saves them: through
// TBuyBill / TSaleBill as the current operator, approved with Check when the firm says so.
// Pass it as DemoOptions::tradeWriter.

#include "core/Errors.h"
#include "data/DatabaseCreator.h"

// Returns the new Id and code. Throws Exception with the service's message when the save or
// the approval is refused; database errors travel on.
std::pair<int, QString> SaveDemoTrade(const DemoTrade& trade);
