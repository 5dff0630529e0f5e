#pragma once
// Warehouses and shops.

#include "MasterRecords.h"
#include "TMasterSet.h"

class THouseSet : public TMasterSetOf<RHouse> {
public:
    THouseSet();

    TField* NameFld;
    TField* MgrFld;
    TField* TelFld;
    TField* AddrFld;
    TField* NoteFld;

protected:
    RHouse ReadRecord() const override;
    QVariantMap ToValues(const RHouse& record) const override;
};

// The warehouse with that id, or none; the first warehouse, or none when there are none.
std::optional<RHouse> HouseById(int id);
std::optional<RHouse> FirstHouse();
