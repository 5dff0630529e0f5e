#pragma once
// The commission list as the document window's way through it: find the documents of a
// period, then step to the previous or next one by Id.

#include "TSalemancutSet.h"

#include <QDate>

class TSalemancutFinder : public TSalemancutSet {
public:
    // Opens the documents dated from the first to the last day, both whole.
    void Find(const QDate& first, const QDate& last) {
        Where().Reset();
        Where().BizDate1Fld->SetValue(first.startOfDay());
        Where().BizDate2Fld->SetValue(last.startOfDay());
        Query();
    }
    // Each moves (or stays) and gives the Id of the row it is then on; false on an empty list.
    bool Prior(int& id) {
        DataSet()->Prior();
        return Current(id);
    }
    bool Next(int& id) {
        DataSet()->Next();
        return Current(id);
    }
    bool Current(int& id) const {
        id = IsEmpty() ? 0 : IdFld->AsInteger();
        return !IsEmpty();
    }
};
