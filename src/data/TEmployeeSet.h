#pragma once
// Employees: salesmen, buyers and handlers.

#include "MasterRecords.h"
#include "TMasterSet.h"

class TEmployeeSet : public TMasterSetOf<REmployee> {
public:
    TEmployeeSet();
    // Loads the one employee with that id (-1 opens the set empty); true when it was found.
    bool OpenById(int id);

    TField* NameFld;
    TField* SexFld;
    TField* TelFld;
    TField* AddrFld;
    TField* NoteFld;

protected:
    REmployee ReadRecord() const override;
    QVariantMap ToValues(const REmployee& record) const override;
};

std::optional<REmployee> EmployeeById(int id);
