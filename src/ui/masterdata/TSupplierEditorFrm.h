#pragma once
// The supplier editor. Needs right 10. The customer editor adds the sales district.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class TSupplierEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RSupplier&)>;
    TSupplierEditorFrm(const RSupplier& record, TSave save, QWidget* parent = nullptr);
    static void Execute(const RSupplier& record, const TSave& save);

    TqyEdit* NameEdit;
    TqyEdit* LookIdEdit;
    TqyEdit* TaxIdEdit;
    TqyEdit* BankEdit;
    TqyEdit* BankIdEdit;
    TqyEdit* LinkmanEdit;
    TqyEdit* TelEdit;
    TqyEdit* FaxEdit;
    TqyEdit* AddrEdit;
    TqyEdit* ZipEdit;
    TqyEdit* UrlEdit;
    TqyEdit* EmailEdit;
    TqyMemo* NoteMemo;

protected:
    // Lays out the partner fields and shows the record; the customer editor adds its own.
    TSupplierEditorFrm(const RSupplier& record, QWidget* parent);
    // The partner fields of the record as the boxes show them; false (after the message)
    // when the name is empty.
    bool ReadPartner(RSupplier& r);
    bool Confirm() override;

private:
    RSupplier m_record;
    TSave m_save;
};
