#pragma once
// The report object of this program: a TRep that always carries the firm's own data and the
// operator's login name as variables.

#include "TRep.h"

#include <functional>

// The six values every printout can show.
struct TCompanyVariables {
    QString Company, Tel, Fax, Address, Zip, Operator;
};

// Replaces where TProjRep takes the values from (tests); without a source they come from the
// loaded company record and the operator logged in.
void SetCompanyVariablesSource(std::function<TCompanyVariables()> source);

class TProjRep : public TRep {
public:
    // Adds u_Company, u_Tel, u_Fax, u_Address, u_Zip and u_Operator.
    TProjRep();
};
