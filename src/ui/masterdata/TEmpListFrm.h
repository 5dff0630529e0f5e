/*
 * Declares the employee list window, its typed list accessor and the shared remembered search
 * column.
 */
#pragma once
// "员工": the employee list.

#include "ui/masterdata/TMasterListFrm.h"
#include "data/TMasterLists.h"

class TEmpListFrm : public TMasterListFrm {
    Q_OBJECT
public:
    explicit TEmpListFrm(QWidget* parent = nullptr);
    TEmployeeList& Employees() const { return static_cast<TEmployeeList&>(List()); }
    static int& RememberedColumn();

protected:
    bool RunImport() override;
};
