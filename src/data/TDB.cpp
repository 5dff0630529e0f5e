/*
 * Passes the server clock through from the shared Database and checks that a data set is open
 * before an operation.
 */
#include "TDB.h"

#include "core/Messages.h"
#include "core/TDataSet.h"
#include "core/TDatabase.h"

QDateTime TDB::ServerNow() { return Database.ServerNow(); }

bool TFactory::CheckActive(const TDataSet* dataSet) {
    if (dataSet && dataSet->Active()) return true;
    ShowInfo(QStringLiteral("请先打开数据集再操作."));
    return false;
}
