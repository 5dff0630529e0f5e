#pragma once
// The purchase and sale document types with their signs (1 normal, 2 return). Read only;
// both load when created.

#include "MasterRecords.h"
#include "core/TQuerySet.h"

class TTypeSignSet : public TQuerySet {
public:
    RTypeSign AsData() const;

    TField* IdFld;
    TField* NameFld;
    TField* SignFld;

protected:
    explicit TTypeSignSet(const QString& table);
};

class TBuySignSet : public TTypeSignSet {
public:
    TBuySignSet();
};

class TSaleSignSet : public TTypeSignSet {
public:
    TSaleSignSet();
};
