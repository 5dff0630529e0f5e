#pragma once
// The demonstration firm's other income, expenses and bank transfers saved as the program saves
// them: through their services as the current operator, approved with Check when the firm says
// so. Pass them as DemoOptions::cashWriter and DemoOptions::bankTransferWriter.

#include "data/DatabaseCreator.h"

// Each returns the new Id and code and throws Exception with the service's message when the
// save or the approval is refused; database errors travel on.
std::pair<int, QString> SaveDemoCash(const DemoCash& cash);
std::pair<int, QString> SaveDemoBankTransfer(const DemoBankTransfer& transfer);
