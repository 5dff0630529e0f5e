/*
 * Employee list window: the base list frame with four search columns, import right 11 and the
 * employee import.
 */
#include "ui/masterdata/TEmpListFrm.h"

#include "ui/tools/ImportRunner.h"

// Static, so the chosen search column survives closing the window.
int& TEmpListFrm::RememberedColumn() {
    static int column = 0;
    return column;
}

TEmpListFrm::TEmpListFrm(QWidget* parent)
    : TMasterListFrm(
          LoadedList<TEmployeeList>(), QStringLiteral("员工"),
          {QStringLiteral("Name"), QStringLiteral("Tel"), QStringLiteral("Addr"), QStringLiteral("Sex")}, 11,
          RememberedColumn(), parent) {
    setObjectName(QStringLiteral("EmpListFrm"));
}

bool TEmpListFrm::RunImport() {
    return RunEmployeeImport(this);
}
