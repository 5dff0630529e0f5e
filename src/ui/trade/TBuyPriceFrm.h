#pragma once
// "历史进价信息": earlier purchase lines of one goods item.

#include "ui/trade/TBillPriceFrm.h"
#include "trade/TBuyDetails.h"

class TBuyPriceFrm : public TBillPriceFrm {
    Q_OBJECT
public:
    explicit TBuyPriceFrm(QWidget* parent = nullptr);
    // Opens the window on the item and supplier, modally.
    static void Execute(QWidget* owner, int wareId, int supplierId);
    TBuyDetails& List() { return m_list; }

protected:
    void OpenList(int wareId, int partnerId, bool withPartner) override;

private:
    TBuyDetails m_list;
};
