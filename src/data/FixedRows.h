#pragma once
// The rows a new database is delivered with: document types, cost methods, the built-in
// operator sa, the company record, the settings defaults, the pick lists and the backup plan.

class TDatabase;

// Inserts the fixed rows into freshly created, empty tables.
void InsertFixedRows(TDatabase& db);
