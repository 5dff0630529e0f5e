#pragma once
// The key each document save carries. It is kept with the document inside the save's
// transaction, so that when the connection drops while the save commits, or a clerk or script
// saves again after a failure, the document the key's save committed is found instead of a
// second one being made.

#include "core/Errors.h"

#include <QString>

// A new key (a random UUID).
QString NewSaveKey();

// Keeps the key with the document's table and Id, inside the save's transaction; keys older than
// a month go. Throws EDatabaseError when the key was kept already (a save made again).
void KeepSaveKey(const QString& key, const QString& headerTable, int id);

// After a save carrying the key failed with that error, outside any transaction: the Id of the
// document the key's save committed, or 0. When the connection dropped it is made again first,
// and the user is told whether the document was saved; when the server cannot be reached the
// error says that nobody knows yet (saving again later is safe).
int SavedDocument(const QString& key, const EDatabaseError& error);
