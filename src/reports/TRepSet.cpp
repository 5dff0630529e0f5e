/*
 * Lists the Id and title of one report group's templates, sorted by title, through two typed
 * fields.
 */
#include "TRepSet.h"

TRepSet::TRepSet() {
    IdField = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"));
    TitleField = AddField<TWideStringField>(QStringLiteral("Title"), QStringLiteral("标题"));
}

void TRepSet::Query(int groupId) {
    Open(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"), {DBParam("GroupId", groupId)});
}
