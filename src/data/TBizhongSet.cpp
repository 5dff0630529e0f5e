/*
 * Maps the bizhong table of currencies onto RBizhong records and finds the local currency among
 * them.
 */
#include "TBizhongSet.h"

#include <QSqlQuery>

// Name is the only keyword column, so Filter matches currency names. A refused delete passes its
// database error on.
TBizhongSet::TBizhongSet()
    : TMasterSetOf<RBizhong>({QStringLiteral("bizhong"), QStringLiteral("select * from bizhong"),
                              QStringLiteral("insert into bizhong(Name,Rate,Id)values(:Name,:Rate,:Id)"),
                              QStringLiteral("update bizhong set Name=:Name,Rate=:Rate where Id=:Id"),
                              QStringLiteral("delete from bizhong where Id=:Id"),
                              {QStringLiteral("Name")},
                              TDeleteFailure::PassOn}) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("币种"), true, 30);
    RateFld = AddField<TFloatField>(QStringLiteral("Rate"), QStringLiteral("汇率"));
}

RBizhong TBizhongSet::ReadRecord() const { return {IdFld->AsInteger(), NameFld->AsString(), RateFld->AsFloat()}; }

QVariantMap TBizhongSet::ToValues(const RBizhong& r) const {
    return {{QStringLiteral("Id"), r.Id}, {QStringLiteral("Name"), r.Name}, {QStringLiteral("Rate"), r.Rate}};
}

// min() over no matching rows still yields one row, holding NULL, which the isNull test turns into
// nullopt. The query runs on the shared Database rather than on a loaded Set, which is why the
// method is static.
std::optional<int> TBizhongSet::LocalId() {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select min(Id) from bizhong where Rate=1"));
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return q.value(0).toInt();
}
