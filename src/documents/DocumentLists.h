#pragma once
// What the purchase and sale header lists share: when a condition counts as set, and the
// amount in capitals filled in after loading.

#include "TWhereBuilder.h"

#include "core/TDataSet.h"

// An integer condition counts when above 0, a text when not empty, a date or id when not null.
bool IntegerSet(const TField* field);
bool TextSet(const TField* field);
bool ValueSet(const TField* field);

// True when the SQL text names one of the table aliases ("w" in "w.Code").
bool Names(const QString& sql, std::initializer_list<const char*> aliases);

// "column>=begin" and "column<=end" for the ends of the period that are set.
void AddPeriod(TWhereBuilder& where, const QString& column, const TField* begin, const TField* end);
// "column=id" when the integer condition is set (BillId: when not null).
void AddIdEquals(TWhereBuilder& where, const QString& column, const TField* id);
void AddBillId(TWhereBuilder& where, const TField* billId);
// "column like :<field name>" matching the field's text anywhere, when the text is set.
void AddTextContains(TWhereBuilder& where, const QString& column, const TField* text);

// The three goods conditions: documents with a line whose goods code, look-up code or name
// contains the text.
void AddGoodsClauses(TWhereBuilder& where, const QString& lineTable, const TField* code, const TField* lookId,
                     const TField* name);

// Writes the amount in Chinese capital money words into the capitals column of every row and
// leaves the cursor on the first row.
void FillAmountInCapitals(TDataSet* set, const TField* amount, const TField* capitals);
