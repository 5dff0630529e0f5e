#pragma once
// Currencies and their exchange rates to the local currency.

#include "MasterRecords.h"
#include "TMasterSet.h"

class TBizhongSet : public TMasterSetOf<RBizhong> {
public:
    TBizhongSet();

    TField* NameFld;
    TField* RateFld;

protected:
    RBizhong ReadRecord() const override;
    QVariantMap ToValues(const RBizhong& record) const override;
};
