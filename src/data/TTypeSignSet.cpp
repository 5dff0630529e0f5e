/*
 * Reads a type table with Id, Name and Sign in Id order; each subclass only names its table. The
 * query opens in the constructor, so the set is open from construction.
 */
#include "TTypeSignSet.h"

TTypeSignSet::TTypeSignSet(const QString& table) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("类别"), true, 20);
    SignFld = AddField<TIntegerField>(QStringLiteral("Sign"), QStringLiteral("Sign"), false);
    Open(QStringLiteral("select * from %1 order by Id").arg(table));
}

RTypeSign TTypeSignSet::AsData() const { return {IdFld->AsInteger(), NameFld->AsString(), SignFld->AsInteger()}; }

TBuySignSet::TBuySignSet() : TTypeSignSet(QStringLiteral("buytype")) {}

TSaleSignSet::TSaleSignSet() : TTypeSignSet(QStringLiteral("saletype")) {}
