#pragma once
// The sizes offered for size lines, in Id order.

#include "MasterRecords.h"
#include "TMasterSet.h"

class TSizeSet : public TMasterSetOf<RSize> {
public:
    TSizeSet();

    TField* NameFld;
    TField* NoteFld;

protected:
    RSize ReadRecord() const override;
    QVariantMap ToValues(const RSize& record) const override;
};
