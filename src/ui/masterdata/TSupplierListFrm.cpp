/*
 * Supplier list window: passes the base a loaded supplier list, its search columns, import right
 * 10 and a static remembered search column.
 */
#include "ui/masterdata/TSupplierListFrm.h"

#include "ui/tools/ImportRunner.h"

int& TSupplierListFrm::RememberedColumn() {
    // One static shared by all supplier windows, starting at the first search column.
    static int column = 0;
    return column;
}

TSupplierListFrm::TSupplierListFrm(QWidget* parent)
    : TMasterListFrm(LoadedList<TSupplierList>(), QStringLiteral("供货商"),
                     {QStringLiteral("LookId"), QStringLiteral("Name"), QStringLiteral("Tel"),
                      QStringLiteral("Linkman")},
                     10, RememberedColumn(), parent) {
    setObjectName(QStringLiteral("SupplierListFrm"));
}

bool TSupplierListFrm::RunImport() {
    // Runs the supplier import wizard with this window as parent.
    return RunSupplierImport(this);
}
