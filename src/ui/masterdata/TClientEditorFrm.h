#pragma once
// The customer editor: the supplier's fields and the sales district ("..." picks it from the
// district tree). Needs right 9.

#include "ui/masterdata/TSupplierEditorFrm.h"

class QPushButton;
class TEdit;

class TClientEditorFrm : public TSupplierEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RClient&)>;
    TClientEditorFrm(const RClient& record, TSave save, QWidget* parent = nullptr);
    static void Execute(const RClient& record, const TSave& save);

    TEdit* DistrictEdit;
    QPushButton* DistrictBtn;

protected:
    bool Confirm() override;

private:
    RClient m_record;
    TSave m_save;
};
