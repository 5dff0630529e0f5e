/*
 * Gives every new report object six variables: the firm's data and the operator's login. They come
 * from the installed source when one is set, else from the global company record and operator,
 * read at construction.
 */
#include "TProjRep.h"

#include "core/TCompany.h"
#include "core/TOperator.h"

namespace {
// A function-local static, so the holder exists before any caller sets it; it stays empty until
// SetCompanyVariablesSource is called.
std::function<TCompanyVariables()>& Source() {
    static std::function<TCompanyVariables()> source;
    return source;
}
}  // namespace

void SetCompanyVariablesSource(std::function<TCompanyVariables()> source) { Source() = std::move(source); }

TProjRep::TProjRep() {
    const TCompanyVariables v = Source() ? Source()()
                                         : TCompanyVariables{Company.CompanyName, Company.Tel,     Company.Fax,
                                                             Company.Address,     Company.Zip,     Operator.LoginId};
    AddVariable(QStringLiteral("u_Company"), v.Company);
    AddVariable(QStringLiteral("u_Tel"), v.Tel);
    AddVariable(QStringLiteral("u_Fax"), v.Fax);
    AddVariable(QStringLiteral("u_Address"), v.Address);
    AddVariable(QStringLiteral("u_Zip"), v.Zip);
    AddVariable(QStringLiteral("u_Operator"), v.Operator);
}
