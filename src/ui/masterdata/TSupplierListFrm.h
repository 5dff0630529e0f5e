/*
 * Declares the supplier list window, with typed access to its list and the remembered search
 * column.
 */
#pragma once
// "供货商": the supplier list.

#include "ui/masterdata/TMasterListFrm.h"
#include "data/TMasterLists.h"

class TSupplierListFrm : public TMasterListFrm {
    Q_OBJECT
public:
    explicit TSupplierListFrm(QWidget* parent = nullptr);
    // The cast holds because the constructor always passes the base a TSupplierList.
    TSupplierList& Suppliers() const { return static_cast<TSupplierList&>(List()); }
    static int& RememberedColumn();

protected:
    bool RunImport() override;
};
