#pragma once
// Cash and bank accounts with their opening balances.

#include "MasterRecords.h"
#include "TMasterSet.h"

class TBankSet : public TMasterSetOf<RBank> {
public:
    TBankSet();

    TField* NameFld;
    TField* BalanceFld;
    TField* NoteFld;

protected:
    RBank ReadRecord() const override;
    QVariantMap ToValues(const RBank& record) const override;
};
