#pragma once
// Currencies and their exchange rates to the local currency.

#include "MasterRecords.h"
#include "TMasterSet.h"

#include <optional>

class TBizhongSet : public TMasterSetOf<RBizhong> {
public:
    TBizhongSet();

    // The local currency: the first currency (by Id) whose rate is 1; nullopt when there is none.
    static std::optional<int> LocalId();

    TField* NameFld;
    TField* RateFld;

protected:
    RBizhong ReadRecord() const override;
    QVariantMap ToValues(const RBizhong& record) const override;
};
