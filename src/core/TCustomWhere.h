#pragma once
// The conditions of a window as one record that edit controls write into directly.
// An integer condition counts when above 0, a text when not empty, a date when not null.

#include "TQyClientDataSet.h"

class TCustomWhere : public TQyClientDataSet {
public:
    // Derived constructors declare their fields with AddFieldDef and then call Start().
    // Discards the conditions and starts a fresh, empty record.
    virtual void Reset();

protected:
    // Opens the record set and appends the one record, left in the insert state.
    void Start();
};
