#pragma once
// The carry-forward closes the books: a goods document dated on or before the last carry date
// can no longer be saved, changed, deleted, approved or unapproved, since figures after the
// carry-forward start from its snapshot and would never see the change.

#include "TDocumentKind.h"

#include <QDate>
#include <QString>

// Locks the carry-forwards until the end of the caller's transaction: shared for a document
// (its check and write see no carry-forward being made), exclusive for making or reversing one.
void LockStockPeriod(bool exclusive);

// The end date of the last carry-forward (null: none).
QDate LastCarryDate();

// False with a message naming the carry date when the new date or the document's stored date
// (Id > 0) is on or before the last carry-forward. Inside the caller's transaction it first waits
// for a carry-forward being made and locks them out, so the answer holds until the caller
// commits; outside one it is an early answer that a later check must confirm.
bool StockPeriodOpen(const TDocumentKind& kind, int id, const QDate& newDate, QString& message);
