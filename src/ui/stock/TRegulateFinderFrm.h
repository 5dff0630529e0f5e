#pragma once
// "盘点查找": stock counts by period, warehouse, handler, code, goods, note.

#include "ui/stock/TStockFinderFrm.h"
#include "stock/TMoveSet.h"

class TRegulateFinderFrm : public TStockFinderFrm {
    Q_OBJECT
public:
    explicit TRegulateFinderFrm(QWidget* parent = nullptr);
    TRegulateSet& List() { return m_list; }

protected:
    void RunQuery() override;

private:
    TRegulateSet m_list;
};
