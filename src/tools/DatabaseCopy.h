#pragma once
// Copying every table of the schema from one database to another, SQLite or PostgreSQL in
// either direction, and checking the copy table by table.

#include "TableChecksums.h"

class TDatabase;

// Replaces the rows of every schema table of the target (which has the schema) with the
// source's, in one transaction on the target, reading the source in one snapshot. Returns the
// source's figures read in that snapshot. Throws EDatabaseError; the target is unchanged then.
TTableChecksums CopyDatabase(TDatabase& source, TDatabase& target);

// Copies into a target without tables (created with the schema first) and checks that every
// table's row count and checksum equal the source's; returns those figures. Throws Exception
// when the target has tables or the figures differ.
TTableChecksums MigrateDatabase(TDatabase& source, TDatabase& target);
