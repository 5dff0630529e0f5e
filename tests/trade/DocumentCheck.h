#pragma once
// Reads back every purchase and sale document and lists what is not whole: duplicate codes,
// lines or size lines without their owner, header amounts that disagree with the lines
// (ShldFund1 against the sum of Qty x Price1 in the money format), and documents whose note
// "lines=n" (written by trade_document_saver) promises other lines than were stored.

#include "core/TDatabase.h"

#include <QStringList>

QStringList DocumentFaults(TDatabase& db);
