#pragma once
// The commission formulas: the list the formula window and the formula lookup show, and the
// statements that load, save and delete one formula.

#include "RSalemancut.h"

#include "core/TRecordSet.h"

class TSalecutFormulaSet : public TRecordSet {
public:
    TSalecutFormulaSet();
    // All formulas by Id; returns the row count.
    int Open();

    // Fills the formula of f.Id; false unless exactly one row.
    static bool Load(RSalecutFormula& f);
    // Inserts (Id 0: the next Id, written back) or updates; true when one row was written.
    static bool Save(RSalecutFormula& f);
    // True when one row was deleted.
    static bool Delete(int id);

    TField *IdFld, *NameFld, *ExpressionFld, *NotexFld;
};
