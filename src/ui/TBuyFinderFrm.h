#pragma once
// "采购查找": purchase documents by period, supplier, warehouse, buyer, type, code, goods, note.

#include "TBillFinderFrm.h"
#include "trade/TBuySet.h"

class TBuyFinderFrm : public TBillFinderFrm {
    Q_OBJECT
public:
    explicit TBuyFinderFrm(QWidget* parent = nullptr);
    TBuySet& List() { return m_list; }

protected:
    void OpenList(const TFinderConditions& c) override;
    int CurrentListId() const override { return m_list.IdFld->AsInteger(); }

private:
    TBuySet m_list;
};
