#pragma once
// The stock warning window " 库存报警表 ": the goods whose stock over every warehouse is below
// their floor or above their ceiling.

#include "ui/stock/TStockReportFrm.h"

#include <memory>

class TStockWarning;

class TStockWarningFrm : public TStockReportFrm {
    Q_OBJECT
public:
    explicit TStockWarningFrm(QWidget* parent = nullptr);
    ~TStockWarningFrm() override;

    TqyDBGrid* DBGrid1;
    TStockWarning& Warning() const { return *m_warning; }
    void PrintClick();

protected:
    void RunQuery() override;
    void ResetConditions() override {}

private:
    std::unique_ptr<TStockWarning> m_warning;
};
