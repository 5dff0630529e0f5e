#pragma once
// Loads the first template of a report group, as printing without a chosen template does.

#include "core/TDatabase.h"
#include "reports/TProjRep.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

inline void LoadFirstTemplate(TProjRep& report, int group) {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select min(Id) from report where GrpId=:g"), {DBParam("g", group)});
    ASSERT_TRUE(q.next() && !q.value(0).isNull()) << group;
    report.Load(q.value(0).toInt());
}
