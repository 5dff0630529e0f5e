#pragma once
// "采购查找": purchase documents by period, supplier, warehouse, buyer, type, code, goods, note.

#include "ui/trade/TBillFinderFrm.h"
#include "trade/TBuySet.h"

class TBuyFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    explicit TBuyFinderFrm(QWidget* parent = nullptr);
    TBuySet& List() { return m_list; }

protected:
    void OpenList(const TFinderConditions& c) override;

private:
    TBuySet m_list;
};
