#pragma once
// Copying every table of the schema from one database to another, SQLite or PostgreSQL in
// either direction, and checking the copy table by table.

#include "TableChecksums.h"

class TDatabase;

// Replaces the rows of every schema table of the target (which has the schema) with the
// source's, in one transaction on the target, reading the source in one snapshot. Returns the
// source's figures read in that snapshot. Every row is checked against its table's definition
// (text within its width and without NUL, whole numbers within range, dates), which SQLite does
// not enforce: when any row does not fit, nothing is written and the Exception names the rows.
// Throws EDatabaseError; the target is unchanged then.
TTableChecksums CopyDatabase(TDatabase& source, TDatabase& target);

// Copies into a new database named by its connection string and checks that every table's row
// count and checksum equal the source's; returns those figures. All or nothing: on PostgreSQL
// the schema and the rows go in one transaction, a SQLite file is written beside the target
// ("<file>.migrating") and renamed when whole, so a rerun after a killed one starts afresh.
// Throws Exception when the target has tables or is a file with content, when rows do not fit
// or the figures differ; nothing is left in the target then.
TTableChecksums MigrateDatabase(TDatabase& source, const QString& targetConnection);
