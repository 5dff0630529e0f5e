/*
 * Maps the fn_bank table onto RBank records through the statements and four fields declared here,
 * ReadRecord and ToValues.
 */
#include "TBankSet.h"

// The empty keyword list makes Filter a no-op for accounts. PassOn lets a refused delete's
// database error go on to the caller instead of the data-in-use box.
TBankSet::TBankSet()
    : TMasterSetOf<RBank>(
          {QStringLiteral("fn_bank"), QStringLiteral("select * from fn_bank"),
           QStringLiteral("insert into fn_bank(Id,Name,Balance,[Note])values(:Id,:Name,:Balance,:Note)"),
           QStringLiteral("update fn_bank set Name=:Name,Balance=:Balance,[Note]=:Note where Id=:Id"),
           QStringLiteral("delete from fn_bank where Id=:Id"),
           {},
           TDeleteFailure::PassOn}) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("帐户名称"), true, 30);
    BalanceFld = AddField<TCurrencyField>(QStringLiteral("Balance"), QStringLiteral("初始余额"));
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
}

RBank TBankSet::ReadRecord() const {
    return {IdFld->AsInteger(), NameFld->AsString(), BalanceFld->AsFloat(), NoteFld->AsString()};
}

// The keys match the parameter names of the insert and update statements, including Id for the
// where clause.
QVariantMap TBankSet::ToValues(const RBank& r) const {
    return {{QStringLiteral("Id"), r.Id},
            {QStringLiteral("Name"), r.Name},
            {QStringLiteral("Balance"), r.Balance},
            {QStringLiteral("Note"), r.Note}};
}
