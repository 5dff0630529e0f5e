/*
 * Binds the sizes table's statements to the shared master-set path and maps its three columns to
 * RSize and back. The keyword field list is empty, so keyword filtering does nothing. A refused
 * delete reaches the caller.
 */
#include "TSizeSet.h"

TSizeSet::TSizeSet()
    : TMasterSetOf<RSize>({QStringLiteral("sizes"), QStringLiteral("select * from sizes order by Id"),
                           QStringLiteral("insert into sizes(Name,[Note],Id)values(:Name,:Note,:Id)"),
                           QStringLiteral("update sizes set Name=:Name,[Note]=:Note where Id=:Id"),
                           QStringLiteral("delete from sizes where Id=:Id"),
                           {},
                           TDeleteFailure::PassOn}) {
    // Hidden field; the arguments after the label are visibility and text size.
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("名称"), true, 30);
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
}

RSize TSizeSet::ReadRecord() const { return {IdFld->AsInteger(), NameFld->AsString(), NoteFld->AsString()}; }

QVariantMap TSizeSet::ToValues(const RSize& r) const {
    // The keys must match the statements' placeholders; a key a statement does not name is not
    // bound.
    return {{QStringLiteral("Id"), r.Id}, {QStringLiteral("Name"), r.Name}, {QStringLiteral("Note"), r.Note}};
}
