/*
 * Maps the warehouse table onto a master set with Id, Name, Mgr, Tel, Addr and Note columns.
 * ReadRecord and ToValues convert the current row to and from RHouse. The two lookups each load a
 * fresh set.
 */
#include "THouseSet.h"

// Unlike the employee and finance item sets, this one passes Name and Tel as the sixth argument
// instead of an empty list.
THouseSet::THouseSet()
    : TMasterSetOf<RHouse>(
          {QStringLiteral("warehouse"), QStringLiteral("select * from warehouse"),
           QStringLiteral("insert into warehouse(Id,Name,Mgr,Tel,Addr,[Note])values(:Id,:Name,:Mgr,:Tel,:Addr,:Note)"),
           QStringLiteral("update warehouse set Name=:Name,Mgr=:Mgr,Tel=:Tel,Addr=:Addr,[Note]=:Note where Id=:Id"),
           QStringLiteral("delete from warehouse where Id=:Id"),
           {QStringLiteral("Name"), QStringLiteral("Tel")},
           TDeleteFailure::ListShowsData}) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("名称"), true, 20);
    MgrFld = AddField<TWideStringField>(QStringLiteral("Mgr"), QStringLiteral("负责人"), true, 30);
    TelFld = AddField<TWideStringField>(QStringLiteral("Tel"), QStringLiteral("电话"), true, 50);
    AddrFld = AddField<TWideStringField>(QStringLiteral("Addr"), QStringLiteral("地址"), true, 50);
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("备注"), true, 50);
}

RHouse THouseSet::ReadRecord() const {
    return {IdFld->AsInteger(), NameFld->AsString(), MgrFld->AsString(),
            TelFld->AsString(), AddrFld->AsString(), NoteFld->AsString()};
}

QVariantMap THouseSet::ToValues(const RHouse& r) const {
    return {{QStringLiteral("Id"), r.Id},   {QStringLiteral("Name"), r.Name}, {QStringLiteral("Mgr"), r.Mgr},
            {QStringLiteral("Tel"), r.Tel}, {QStringLiteral("Addr"), r.Addr}, {QStringLiteral("Note"), r.Note}};
}

// Loads every warehouse and finds the id in memory rather than querying by it; when Locate finds
// no row, the result is empty.
std::optional<RHouse> HouseById(int id) {
    THouseSet set;
    set.Load();
    if (!set.Locate(QStringLiteral("Id"), id)) return std::nullopt;
    return set.AsData();
}

// The list query has no ORDER BY, so the first warehouse is whichever row the database returns
// first.
std::optional<RHouse> FirstHouse() {
    THouseSet set;
    set.Load();
    if (set.IsEmpty()) return std::nullopt;
    set.DataSet()->First();
    return set.AsData();
}
