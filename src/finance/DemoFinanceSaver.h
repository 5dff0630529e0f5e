#pragma once
// The demonstration firm's receipts, payments, other receivables and payables saved as the
// program saves them: through their services as the current operator, with the local amounts
// computed from the document currency and the rate, approved with Check when the firm says so.
// Pass them as DemoOptions::settlementWriter and DemoOptions::shouldWriter.

#include "data/DatabaseCreator.h"

// Each returns the new Id and code and throws Exception with the service's message when the
// save or the approval is refused; database errors travel on.
std::pair<int, QString> SaveDemoSettlement(const DemoSettlement& settlement);
std::pair<int, QString> SaveDemoShould(const DemoShould& should);
