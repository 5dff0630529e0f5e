/*
 * Keeps the logged-in operator in one global TOperator and answers right checks against it. Load
 * fills the fields from the operator table by login name. LogIn loads into a separate candidate,
 * checks the password, rehashes a password still stored as typed, and only then copies the
 * candidate over the global, so a failed login leaves the current operator as it was. The password
 * dialog is a function pointer installed from outside. Desktop layouts are read and written by
 * login name, not through the global.
 */
#include "TOperator.h"

#include "Errors.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "Rights.h"
#include "TDatabase.h"
#include "TRecordSet.h"

TOperator& Operator = *new TOperator; // lives until the process ends

namespace {
// Stays null until SetPasswordChanger is called; until then ChangePassword returns false.
bool (*passwordChanger)(TOperator&) = nullptr;
}

// Assigning a default-constructed operator empties every field, so CheckPassword and IsSa then
// fail.
void TOperator::Clear() { *this = TOperator{}; }

void TOperator::Load(const QString& loginId) {
    TRecordSet set;
    set.Open(QStringLiteral("select LoginId,[Password],Name,Contact,[Note],Rights from operator where LoginId=:LoginId"),
             {DBParam(QStringLiteral("LoginId"), loginId)});
    // Any count other than exactly one, whether no match or duplicate login names, clears the
    // operator instead of picking a row.
    if (set.RecordCount() != 1) {
        Clear();
        return;
    }
    auto text = [&](const char* name) { return set.FieldByName(QLatin1String(name))->AsString(); };
    LoginId = text("LoginId");
    Password = text("Password");
    Name = text("Name");
    Contact = text("Contact");
    Note = text("Note");
    Rights = text("Rights");
}

bool TOperator::CheckPassword(const QString& password) const {
    // An empty LoginId means nothing is loaded (Load clears on a miss), so the check fails before
    // the stored hash is consulted.
    return !LoginId.isEmpty() && VerifyPassword(Password, password);
}

// sa passes every check whatever its Rights text holds.
bool TOperator::HasRight(int right) const { return IsSa() || RightsContain(Rights, right); }

bool TOperator::RequireRight(int right, bool abort) const {
    if (HasRight(right)) return true;
    ShowInfo(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(right));
    if (abort) throw EAbort();
    return false;
}

void TOperator::RequireSa() const {
    if (IsSa()) return;
    ShowInfo(QStringLiteral("只有系统用户(sa)才能执行此操作."));
    throw EAbort();
}

void TOperator::SetPassword(const QString& newPassword) {
    // The hash is computed once, so the database and the in-memory field get the same value.
    const QString hash = HashPassword(newPassword);
    Database.ExecCommand(QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
                         {DBParam(QStringLiteral("Password"), hash), DBParam(QStringLiteral("LoginId"), LoginId)});
    // Set only after ExecCommand returns; if it throws, the in-memory hash stays unchanged.
    Password = hash;
}

bool TOperator::ChangePassword() { return passwordChanger ? passwordChanger(*this) : false; }

void TOperator::SetPasswordChanger(bool (*changer)(TOperator&)) { passwordChanger = changer; }

QString TOperator::DesktopLayout(const QString& loginId) {
    auto read = [](const QString& id) {
        SharedSet.Open(QStringLiteral("select Menus from operator where LoginId=:LoginId"),
                       {DBParam(QStringLiteral("LoginId"), id)});
        // The first cell of the first row, or an empty string when the login has no row.
        return SharedSet.IsEmpty() ? QString() : SharedSet.DataSet()->CellValue(0, 0).toString();
    };
    const QString menus = read(loginId);
    // A layout of only whitespace counts as none and falls back to sa's, which may itself be
    // empty.
    return menus.trimmed().isEmpty() ? read(QStringLiteral("sa")) : menus;
}

void TOperator::SaveDesktopLayout(const QString& loginId, const QString& menus) {
    Database.ExecCommand(QStringLiteral("update operator set Menus=:Menus where LoginId=:LoginId"),
                         {DBParam(QStringLiteral("Menus"), menus), DBParam(QStringLiteral("LoginId"), loginId)});
}

bool TOperator::LogIn(const QString& loginId, const QString& password) {
    // Working on a local copy leaves the global Operator untouched when the login fails.
    TOperator candidate;
    candidate.Load(loginId);
    if (!candidate.CheckPassword(password)) return false;
    // The rehash runs on the candidate, so the update uses the candidate's LoginId before the
    // global is replaced.
    if (!IsPasswordHash(candidate.Password)) candidate.SetPassword(password);
    // The global is replaced only after the password matched and any rehash was stored.
    Operator = candidate;
    return true;
}
