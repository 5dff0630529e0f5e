/*
 * Administers the list of operators other than sa. The constructor declares six fields and opens
 * every operator except sa, ordered by login name. Add, Update and Delete each run their statement
 * on the connection first and then repeat the change in the local copy through the Mirror methods,
 * so a statement that throws leaves the local copy untouched. Passwords are hashed before they
 * reach either the database or the local copy.
 */
#include "TOperatorSet.h"

#include "PasswordHash.h"

TOperatorSet::TOperatorSet() {
    // Fields are declared before Open runs; the second argument is the column's display label.
    UserIdField = AddField<TStringField>(QStringLiteral("LoginId"), QStringLiteral("登陆名"));
    PasswdField = AddField<TStringField>(QStringLiteral("Password"), QStringLiteral("密码"));
    NameField = AddField<TStringField>(QStringLiteral("Name"), QStringLiteral("姓名"));
    ContactField = AddField<TStringField>(QStringLiteral("Contact"), QStringLiteral("联系方式"));
    NoteField = AddField<TStringField>(QStringLiteral("Note"), QStringLiteral("备注"));
    RightsField = AddField<TMemoField>(QStringLiteral("Rights"), QStringLiteral("权限"));
    // The sa row is excluded here, so neither the local copy nor LoginNames ever contains it.
    Open(QStringLiteral("select * from operator where LoginId<>'sa' order by LoginId"));
}

void TOperatorSet::Add(const QString& loginId, const QString& password, const QString& rights, const QString& note,
                       const QString& contact, const QString& name) {
    // Hashed once, so the inserted row and the mirrored record hold the same hash.
    const QString hash = HashPassword(password);
    Connection().ExecCommand(
        QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,[Note],Rights)"
                       "values(:LoginId,:Password,:Name,:Contact,:Note,:Rights)"),
        {DBParam(QStringLiteral("LoginId"), loginId), DBParam(QStringLiteral("Password"), hash),
         DBParam(QStringLiteral("Name"), name), DBParam(QStringLiteral("Contact"), contact),
         DBParam(QStringLiteral("Note"), note), DBParam(QStringLiteral("Rights"), rights)});
    // Reached only when the insert returned; a duplicate login name throws first and the local
    // copy gets no record.
    MirrorInsert({{QStringLiteral("LoginId"), loginId}, {QStringLiteral("Password"), hash},
                  {QStringLiteral("Name"), name}, {QStringLiteral("Contact"), contact},
                  {QStringLiteral("Note"), note}, {QStringLiteral("Rights"), rights}});
}

void TOperatorSet::Update(const QString& loginId, const QString& password, const QString& rights, const QString& note,
                          const QString& contact, const QString& name) {
    // LoginId is already among the parameters although it is used only by the where clause
    // appended at the end.
    TDBParameters params{DBParam(QStringLiteral("Name"), name), DBParam(QStringLiteral("Contact"), contact),
                         DBParam(QStringLiteral("Note"), note), DBParam(QStringLiteral("Rights"), rights),
                         DBParam(QStringLiteral("LoginId"), loginId)};
    QVariantMap mirror{{QStringLiteral("Name"), name}, {QStringLiteral("Contact"), contact},
                       {QStringLiteral("Note"), note}, {QStringLiteral("Rights"), rights}};
    QString sql = QStringLiteral("update operator set Name=:Name,Contact=:Contact,[Note]=:Note,Rights=:Rights");
    // An empty password leaves Password out of both the statement and the mirror; for example
    // Update("ann", "", ...) changes only Name, Contact, Note and Rights.
    if (!password.isEmpty()) {
        const QString hash = HashPassword(password);
        sql += QStringLiteral(",[Password]=:Password");
        params << DBParam(QStringLiteral("Password"), hash);
        mirror.insert(QStringLiteral("Password"), hash);
    }
    // The where clause is appended last so that the optional password assignment can go before it.
    Connection().ExecCommand(sql + QStringLiteral(" where LoginId=:LoginId"), params);
    // Finds the local record by LoginId; returns false without change when the login is not in the
    // local copy, as for sa.
    MirrorUpdate(QStringLiteral("LoginId"), loginId, mirror);
}

void TOperatorSet::Delete(const QString& loginId) {
    Connection().ExecCommand(QStringLiteral("delete from operator where LoginId=:LoginId"),
                             {DBParam(QStringLiteral("LoginId"), loginId)});
    // As with Update, a login missing from the local copy is deleted in the database only.
    MirrorDelete(QStringLiteral("LoginId"), loginId);
}

// Empty when the set is closed or has no rows; otherwise each login name formatted by its field,
// separated by CRLF.
QString TOperatorSet::LoginNames() const { return JoinValues(UserIdField, QStringLiteral("\r\n")); }
