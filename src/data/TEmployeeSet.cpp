/*
 * Maps the employee table onto a master set. The constructor gives the base the SQL to list
 * employees by name, insert, update and delete, then declares the six columns. ReadRecord and
 * ToValues convert between the current row and REmployee.
 */
#include "TEmployeeSet.h"

TEmployeeSet::TEmployeeSet()
    : TMasterSetOf<REmployee>(
          {QStringLiteral("employee"), QStringLiteral("select * from employee order by Name"),
           QStringLiteral("insert into employee(Id,Name,Sex,Tel,Addr,[Note])values(:Id,:Name,:Sex,:Tel,:Addr,:Note)"),
           QStringLiteral("update employee set Name=:Name,Sex=:Sex,Tel=:Tel,Addr=:Addr,[Note]=:Note where Id=:Id"),
           QStringLiteral("delete from employee where Id=:Id"), {}, TDeleteFailure::ListShowsData}) {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    NameFld = AddField<TWideStringField>(QStringLiteral("Name"), QStringLiteral("姓名"), true, 30);
    SexFld = AddField<TWideStringField>(QStringLiteral("Sex"), QStringLiteral("性别"), true, 2);
    TelFld = AddField<TWideStringField>(QStringLiteral("Tel"), QStringLiteral("联系电话"), true, 30);
    AddrFld = AddField<TWideStringField>(QStringLiteral("Addr"), QStringLiteral("联系地址"), true, 50);
    NoteFld = AddField<TMemoField>(QStringLiteral("Note"), QStringLiteral("备注"));
}

bool TEmployeeSet::OpenById(int id) {
    Open(QStringLiteral("select * from employee where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    // True only for exactly one row, so an id with no row gives false.
    return RecordCount() == 1;
}

// Aggregate initialization fills REmployee by position, so this order (Id, Name, Tel, Sex, Addr,
// Note) must follow its member declarations, not the order the fields were added.
REmployee TEmployeeSet::ReadRecord() const {
    return {IdFld->AsInteger(), NameFld->AsString(), TelFld->AsString(),
            SexFld->AsString(), AddrFld->AsString(), NoteFld->AsString()};
}

// These keys must match the :Id, :Name and other placeholders of the insert and update statements.
QVariantMap TEmployeeSet::ToValues(const REmployee& r) const {
    return {{QStringLiteral("Id"), r.Id},   {QStringLiteral("Name"), r.Name}, {QStringLiteral("Sex"), r.Sex},
            {QStringLiteral("Tel"), r.Tel}, {QStringLiteral("Addr"), r.Addr}, {QStringLiteral("Note"), r.Note}};
}

// Uses a throwaway set; AsData reads the row that OpenById just loaded.
std::optional<REmployee> EmployeeById(int id) {
    TEmployeeSet set;
    if (!set.OpenById(id)) return std::nullopt;
    return set.AsData();
}
