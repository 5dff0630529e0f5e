#pragma once
// A read-mostly result of one SQL statement.

#include "TSqlSet.h"

class TQuerySet : public TSqlSet {
protected:
    void FieldAdded(TField* field) override { field->DisplayWidth = 75; }
};
