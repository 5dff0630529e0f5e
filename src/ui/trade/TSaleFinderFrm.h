#pragma once
// "销售查找": sale documents by period, customer, warehouse, salesman, type, code, goods, note.

#include "ui/trade/TBillFinderFrm.h"
#include "trade/TSaleSet.h"

class TSaleFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    explicit TSaleFinderFrm(QWidget* parent = nullptr);
    TSaleSet& List() { return m_list; }

protected:
    void OpenList(const TFinderConditions& c) override;

private:
    TSaleSet m_list;
};
