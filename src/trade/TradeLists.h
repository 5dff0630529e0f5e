#pragma once
// What the purchase and sale header lists share: when a condition counts as set, and the
// amount in capitals filled in after loading.

#include "TWhereBuilder.h"

#include "core/TDataSet.h"

// An integer condition counts when above 0, a text when not empty, a date or id when not null.
bool IntegerSet(const TField* field);
bool TextSet(const TField* field);
bool ValueSet(const TField* field);

// The three goods conditions: documents with a line whose goods code, look-up code or name
// contains the text.
void AddGoodsClauses(TWhereBuilder& where, const QString& lineTable, const TField* code, const TField* lookId,
                     const TField* name);

// Writes the amount in Chinese capital money words into the capitals column of every row and
// leaves the cursor on the first row.
void FillAmountInCapitals(TDataSet* set, const TField* amount, const TField* capitals);
