#pragma once
// The templates of one report group, as the report window lists them.

#include "core/TRecordSet.h"

class TRepSet : public TRecordSet {
public:
    TRepSet();
    // The group's templates in title order.
    void Query(int groupId);

    TIntegerField* IdField;
    TWideStringField* TitleField;
};
