#pragma once
// "历史售价信息": earlier sale lines of one goods item.

#include "ui/trade/TBillPriceFrm.h"
#include "trade/TSaleDetails.h"

class TSalePriceFrm : public TBillPriceFrm {
    Q_OBJECT
public:
    explicit TSalePriceFrm(QWidget* parent = nullptr);
    // Opens the window on the item and customer, modally.
    static void Execute(QWidget* owner, int wareId, int clientId);
    TSaleDetails& List() { return m_list; }

protected:
    void OpenList(int wareId, int partnerId, bool withPartner) override;

private:
    TSaleDetails m_list;
};
