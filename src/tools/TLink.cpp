/*
 * Stores a tools-menu link in the link table and judges its contents. Load, Insert, Update and
 * Delete each run one parameterised statement on Database, and each succeeds only when exactly one
 * row is read or affected. Values builds the parameters that the insert and the update share.
 * WebAddress, Problems and Arguments decide what the editor accepts and how a link is run, and
 * TLinkSet lists every link in Id order for the settings window and the menu.
 */
#include "TLink.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
TDBParameters Values(const TLink& link) {
    return {DBParam(QStringLiteral("GroupId"), link.GroupId), DBParam(QStringLiteral("Title"), link.Title),
            DBParam(QStringLiteral("lpFile"), link.lpFile), DBParam(QStringLiteral("lpParameters"), link.lpParameters),
            DBParam(QStringLiteral("Note"), link.Note)};
}
} // namespace

// Returns false when no row has the id and also when more than one does; the members are then left
// as they were.
bool TLink::Load(int id) {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select * from link where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    if (!q.next()) return false;
    const QSqlRecord row = q.record();
    if (q.next()) return false;
    Id = row.value(QStringLiteral("Id")).toInt();
    GroupId = row.value(QStringLiteral("GroupId")).toInt();
    Title = row.value(QStringLiteral("Title")).toString();
    lpFile = row.value(QStringLiteral("lpFile")).toString();
    lpParameters = row.value(QStringLiteral("lpParameters")).toString();
    Note = row.value(QStringLiteral("Note")).toString();
    return true;
}

bool TLink::Insert() {
    // The insert does not read back the new Id, so the object keeps the Id it had.
    return Database.Execute(QStringLiteral("insert into link(GroupId,Title,lpFile,lpParameters,[Note])"
                                           "values(:GroupId,:Title,:lpFile,:lpParameters,:Note)"),
                            Values(*this)) == 1;
}

bool TLink::Update() {
    TDBParameters params = Values(*this);
    params << DBParam(QStringLiteral("Id"), Id);
    return Database.Execute(QStringLiteral("update link set GroupId=:GroupId,Title=:Title,lpFile=:lpFile,"
                                           "lpParameters=:lpParameters,[Note]=:Note where Id=:Id"),
                            params) == 1;
}

bool TLink::Delete() {
    return Database.Execute(QStringLiteral("delete from link where Id=:Id"), {DBParam(QStringLiteral("Id"), Id)}) == 1;
}

QUrl TLink::WebAddress() const {
    const QUrl url(lpParameters.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

QStringList TLink::Problems() const {
    QStringList problems;
    if (Title.trimmed().isEmpty()) problems << QStringLiteral("\"标题\" 不能为空");
    // A web link is judged only by its address; any other link needs a non-blank file path that
    // exists at the time of the check.
    if (IsWebLink()) {
        if (!WebAddress().isValid()) problems << QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
    } else if (lpFile.trimmed().isEmpty()) {
        problems << QStringLiteral("\"文件地址\" 不能为空");
    } else if (!QFileInfo::exists(lpFile)) {
        problems << QStringLiteral("文件 %1 不存在").arg(lpFile);
    }
    return problems;
}

// E.g. the parameters a "b c" give two arguments, a and b c.
QStringList TLink::Arguments() const { return QProcess::splitCommand(lpParameters); }

// Pointers to the shown fields are kept for the editor; GroupId is loaded but keeps no pointer.
TLinkSet::TLinkSet() {
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QString(), false);
    AddField<TIntegerField>(QStringLiteral("GroupId"), QString(), false);
    TitleFld = AddField<TWideStringField>(QStringLiteral("Title"), QStringLiteral("标题"));
    lpFileFld = AddField<TWideStringField>(QStringLiteral("lpFile"), QStringLiteral("文件"));
    lpParametersFld = AddField<TWideStringField>(QStringLiteral("lpParameters"), QStringLiteral("参数"));
    NoteFld = AddField<TWideStringField>(QStringLiteral("Note"), QStringLiteral("说明"));
    Open(QStringLiteral("select Id,GroupId,Title,lpFile,lpParameters,Note from link order by Id"));
}
