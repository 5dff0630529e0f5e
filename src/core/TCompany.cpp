/*
 * Holds the firm's record in one process-wide TCompany and moves it to and from the Company table
 * through the shared record set and the shared database. Load and Save each reopen SharedSet,
 * which replaces whatever it held before. UseCount is written to the table only by SetUseCount,
 * and the dialog is a function that the user interface installs.
 */
#include "TCompany.h"

#include "TDatabase.h"
#include "TRecordSet.h"

TCompany& Company = *new TCompany; // lives until the process ends

namespace {
// A function-local static, so the editor exists before anything sets or calls it, whatever order
// static initialisation takes.
std::function<bool(TCompany&, bool)>& Editor() {
    static std::function<bool(TCompany&, bool)> editor;
    return editor;
}
} // namespace

void TCompany::Load() {
    SharedSet.Open(QStringLiteral("select * from Company"));
    if (SharedSet.IsEmpty()) return;
    auto text = [](const char* name) { return SharedSet.FieldByName(QLatin1String(name))->AsString(); };
    Id = SharedSet.FieldByName(QStringLiteral("Id"))->AsInteger();
    CompanyName = text("CompanyName");
    Manager = text("Manager");
    Tel = text("Tel");
    Fax = text("Fax");
    Address = text("Address");
    Zip = text("Zip");
    Profile = text("Profile");
    UseCount = SharedSet.FieldByName(QStringLiteral("UseCount"))->AsInteger();
    const QVariant updated = SharedSet.FieldByName(QStringLiteral("Updated"))->Value();
    // Null, or the text "0", reads as false; any other value goes by QVariant::toBool.
    Updated = !updated.isNull() && updated.toString() != QLatin1String("0") && updated.toBool();
}

void TCompany::Save() {
    // Looks for the row of Id. Exactly one row picks the update; no row, or several, picks the
    // insert.
    SharedSet.Open(QStringLiteral("select 1 from Company where Id=:Id"), {DBParam(QStringLiteral("Id"), Id)});
    // Both statements take this one parameter list. UseCount is not in it, so Save never changes
    // that column.
    const TDBParameters params{
        DBParam(QStringLiteral("CompanyName"), CompanyName), DBParam(QStringLiteral("Manager"), Manager),
        DBParam(QStringLiteral("Tel"), Tel),                 DBParam(QStringLiteral("Fax"), Fax),
        DBParam(QStringLiteral("Address"), Address),         DBParam(QStringLiteral("Zip"), Zip),
        DBParam(QStringLiteral("Profile"), Profile),         DBParam(QStringLiteral("Updated"), Updated),
        DBParam(QStringLiteral("Id"), Id)};
    if (SharedSet.RecordCount() == 1)
        Database.Execute(QStringLiteral("update Company set CompanyName=:CompanyName,Manager=:Manager,Tel=:Tel,Fax=:Fax,"
                                        "Address=:Address,Zip=:Zip,Profile=:Profile,Updated=:Updated where Id=:Id"),
                         params);
    else
        Database.Execute(QStringLiteral("insert into Company (Id,CompanyName,Manager,Tel,Fax,Address,Zip,Profile,Updated) "
                                        "values (:Id,:CompanyName,:Manager,:Tel,:Fax,:Address,:Zip,:Profile,:Updated)"),
                         params);
}

void TCompany::SetUseCount(int n) {
    Database.Execute(QStringLiteral("update Company set UseCount=:q1 where Id=:Id"),
                     {DBParam(QStringLiteral("q1"), n), DBParam(QStringLiteral("Id"), Id)});
    UseCount = n;
}

bool TCompany::Edit(bool readOnly) { return Editor() ? Editor()(*this, readOnly) : false; }

void TCompany::SetEditor(std::function<bool(TCompany&, bool)> editor) { Editor() = std::move(editor); }
